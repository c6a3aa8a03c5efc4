// The RTTR column of the JSON rows: a generic serialiser built on RTTR's
// property iteration feeding nlohmann-json, as RTTR's own JSON example
// goes, over copies of the scene's classes that carry RTTR_ENABLE.

#include "support/JsonRows.h"
#include "support/JsonScene.h"
#include "support/Measure.h"
#include "support/Rows.h"

#include <rttr/registration>
#include <rttr/type>

#include <memory>
#include <stdexcept>
#include <string>

namespace bench {
namespace rttr_json {

// Stored in JSON by name, not by number, so each enumerator needs an entry in registerScene.
enum class Tint
{
    Red,
    Green,
    Blue
};

// The virtual destructor lets Scene delete any shape through a Shape*. RTTR_ENABLE adds the
// virtual type query by which get_derived_type finds a Circle behind such a pointer.
struct Shape
{
    Shape() = default;
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    virtual ~Shape() = default;

    Tint tint = Tint::Red;
    std::string label;

    RTTR_ENABLE()
};

struct Circle : Shape
{
    double radius = 1.0;

    // Naming the base makes tint and label part of Circle's properties and lets RTTR convert a
    // Circle* to a Shape*, which readValue needs.
    RTTR_ENABLE(Shape)
};

struct Rectangle : Shape
{
    double width = 1.0;
    double height = 1.0;

    RTTR_ENABLE(Shape)
};

// Owns its shapes and deletes them. Copying is disabled because two scenes with the same pointers
// would delete each shape twice.
struct Scene
{
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene()
    {
        for (Shape* shape : shapes)
            delete shape;
    }

    std::string title;
    std::vector<Shape*> shapes;
};

namespace {

// The property names become the JSON keys, and the class names become the type tags. Under
// as_raw_ptr, create returns a plain owning pointer, which the reader has to hand to an owner.
// Shape has no constructor here, so RTTR can create only its derived classes.
void registerScene()
{
    using rttr::registration;
    registration::enumeration<Tint>("bench::Tint")(
        rttr::value("Red", Tint::Red), rttr::value("Green", Tint::Green), rttr::value("Blue", Tint::Blue));
    registration::class_<Shape>("bench::Shape")
        .property("tint", &Shape::tint)
        .property("label", &Shape::label);
    registration::class_<Circle>("bench::Circle")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .property("radius", &Circle::radius);
    registration::class_<Rectangle>("bench::Rectangle")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .property("width", &Rectangle::width)
        .property("height", &Rectangle::height);
    registration::class_<Scene>("bench::Scene")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .property("title", &Scene::title)
        .property("shapes", &Scene::shapes);
}

nlohmann::json writeValue(const rttr::variant& value);

// Iterates over the properties of the dynamic type: for a Circle these are tint, label and radius.
// It calls writeValue for each, which calls back here for nested objects.
nlohmann::json writeObject(const rttr::instance& object)
{
    nlohmann::json written = nlohmann::json::object();
    for (const rttr::property& property : object.get_derived_type().get_properties())
        written[property.get_name().to_string()] = writeValue(property.get_value(object));
    return written;
}

// Chooses the JSON form by type, and whatever no branch matches is written as an object. An int
// would thus become an empty object, so a new scalar type needs its own branch here and in
// readValue.
nlohmann::json writeValue(const rttr::variant& value)
{
    const rttr::type type = value.get_type();
    if (type == rttr::type::get<double>())
        return value.get_value<double>();
    if (type == rttr::type::get<std::string>())
        return value.get_value<std::string>();
    if (type.is_enumeration())
        return type.get_enumeration().value_to_name(value).to_string();
    if (type.is_sequential_container())
    {
        nlohmann::json items = nlohmann::json::array();
        // The view yields wrapped references. Unwrapping gives the Shape* itself, so that the
        // recursive call reaches the pointer branch.
        for (const rttr::variant& item : value.create_sequential_view())
            items.push_back(writeValue(item.extract_wrapped_value()));
        return items;
    }
    if (type.is_pointer())
    {
        const rttr::instance object(value);
        nlohmann::json written = writeObject(object);
        const rttr::type derived = object.get_derived_type();
        // The tag is written only when the pointer's type does not tell the class: a Circle behind
        // a Shape* gets "bench::Circle", a Circle behind a Circle* gets none.
        if (derived != type.get_raw_type())
            written[scene::typeKey] = derived.get_name().to_string();
        return written;
    }
    return writeObject(rttr::instance(value));
}

rttr::variant readValue(const nlohmann::json& json, const rttr::type& type);

/// Fills a sequence with the items of a JSON array.
void readItems(const nlohmann::json& json, rttr::variant& items)
{
    rttr::variant_sequential_view view = items.create_sequential_view();
    // set_value replaces existing slots and does not append, so the sequence is first brought to
    // the length of the array. An empty array leaves it empty.
    view.set_size(json.size());
    for (std::size_t i = 0; i < json.size(); ++i)
    {
        if (!view.set_value(i, readValue(json[i], view.get_value_type())))
            throw std::invalid_argument("cannot set an item");
    }
}

// Loops over the properties, not the JSON keys. A missing key keeps the default, so a Circle
// without "radius" stays at 1.0, and extra keys such as the type tag are ignored.
void readProperties(const nlohmann::json& json, const rttr::instance& object)
{
    for (const rttr::property& property : object.get_derived_type().get_properties())
    {
        const auto found = json.find(property.get_name().to_string());
        if (found == json.end())
            continue;
        rttr::variant value;
        // readValue has no branch for containers and would throw for "shapes".
        if (property.get_type().is_sequential_container())
        {
            // The container is read, filled and written back.
            value = property.get_value(object);
            readItems(*found, value);
        }
        else
        {
            value = readValue(*found, property.get_type());
        }
        if (!property.set_value(object, value))
            throw std::invalid_argument("cannot set " + property.get_name().to_string());
    }
}

rttr::variant readValue(const nlohmann::json& json, const rttr::type& type)
{
    if (type == rttr::type::get<double>())
        return json.get<double>();
    if (type == rttr::type::get<std::string>())
        return json.get<std::string>();
    if (type.is_enumeration())
        return type.get_enumeration().name_to_value(json.get_ref<const std::string&>());
    if (type.is_pointer())
    {
        // Without a tag the pointer's own target class is created, the counterpart of the rule in
        // writeValue.
        const auto tag = json.find(scene::typeKey);
        const rttr::type made = tag == json.end()
                                    ? type.get_raw_type()
                                    : rttr::type::get_by_name(tag->get_ref<const std::string&>());
        rttr::variant object = made.create();
        readProperties(json, rttr::instance(object));
        // A created Circle* has to become a Shape* before it fits into a sequence of Shape*. The
        // returned pointer has no owner until it is stored in the scene.
        if (!object.convert(type))
            throw std::invalid_argument("cannot convert the object");
        return object;
    }
    throw std::invalid_argument("cannot read " + type.get_name().to_string());
}

const Scene& sampleScene()
{
    static Scene sample;
    // The comma expression runs fill and then yields true, so the static's initialiser fills the
    // scene exactly once, on the first call.
    static const bool filled = (scene::fill<Scene, Circle, Rectangle, Tint>(sample), true);
    static_cast<void>(filled);
    return sample;
}

void writeScene(benchmark::State& state)
{
    const Scene& source = sampleScene();
    measure(
        state, [&] { return writeObject(rttr::instance(source)); },
        [](const nlohmann::json& document) { return isSampleSceneDocument(document); });
}

void readScene(benchmark::State& state)
{
    const nlohmann::json& document = sampleSceneDocument();
    const rttr::type sceneType = rttr::type::get<Scene>();
    measure(
        state,
        [&] {
            rttr::variant made = sceneType.create();
            // Takes ownership at once, since the variant does not delete a raw pointer; if
            // readProperties throws, the partly read scene is still freed.
            std::unique_ptr<Scene> read(made.get_value<Scene*>());
            readProperties(document, rttr::instance(read.get()));
            return read;
        },
        [](const std::unique_ptr<Scene>& read) {
            // Verifies by writing the scene again and testing that document, so this check also
            // relies on writeObject.
            return isSampleSceneDocument(writeObject(rttr::instance(*read)));
        });
}

} // namespace
} // namespace rttr_json

void addRttrJsonRows()
{
    // Both rows depend on these registrations, so they are made before the rows are added.
    rttr_json::registerScene();
    addRow(row::jsonWriteScene, column::rttr, rttr_json::writeScene);
    addRow(row::jsonReadScene, column::rttr, rttr_json::readScene);
}

} // namespace bench
