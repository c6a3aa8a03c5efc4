// The direct column of the JSON rows: a serialiser of the scene's classes
// written by hand with nlohmann-json, as a user would without reflection.

#include "support/JsonRows.h"
#include "support/JsonScene.h"
#include "support/Measure.h"
#include "support/Rows.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace bench {
namespace {

using namespace scene;

// The enum value indexes tintNames directly, so the table has to list the names in the
// enumerators' numeric order. tintOf depends on the same order to get back from a name to a value.
nlohmann::json tintJson(Tint tint)
{
    return tintNames[static_cast<int>(tint)];
}

Tint tintOf(const nlohmann::json& json)
{
    // get_ref binds to the string held in the document without copying it, and throws if the value
    // is not a string.
    const std::string& name = json.get_ref<const std::string&>();
    // The search covers indices 0 to 2. A fourth tint needs a larger bound here as well as a name
    // in the table, or reading it ends in the throw below.
    for (int i = 0; i < 3; ++i)
    {
        if (name == tintNames[i])
            return static_cast<Tint>(i);
    }
    throw std::invalid_argument("no tint " + name);
}

// Chooses each shape's keys by its dynamic type. A new shape class needs a branch here and a
// matching one in read, with the same type string in both.
nlohmann::json write(const Scene& source)
{
    nlohmann::json document = nlohmann::json::object();
    document["title"] = source.title;
    nlohmann::json shapes = nlohmann::json::array();
    for (const Shape* shape : source.shapes)
    {
        nlohmann::json item = nlohmann::json::object();
        if (const auto* circle = dynamic_cast<const Circle*>(shape))
        {
            item[typeKey] = "bench::Circle";
            item["radius"] = circle->radius;
        }
        else if (const auto* rectangle = dynamic_cast<const Rectangle*>(shape))
        {
            item[typeKey] = "bench::Rectangle";
            item["width"] = rectangle->width;
            item["height"] = rectangle->height;
        }
        item["tint"] = tintJson(shape->tint);
        item["label"] = shape->label;
        shapes.push_back(std::move(item));
    }
    document["shapes"] = std::move(shapes);
    return document;
}

// Reverses write. at() throws on a missing key and get() on a value of the wrong kind, so a
// malformed document ends in an exception rather than a half-filled scene.
std::unique_ptr<Scene> read(const nlohmann::json& document)
{
    auto target = std::make_unique<Scene>();
    target->title = document.at("title").get<std::string>();
    for (const nlohmann::json& item : document.at("shapes"))
    {
        const std::string& type = item.at(typeKey).get_ref<const std::string&>();
        std::unique_ptr<Shape> shape;
        if (type == "bench::Circle")
        {
            auto circle = std::make_unique<Circle>();
            circle->radius = item.at("radius").get<double>();
            shape = std::move(circle);
        }
        else if (type == "bench::Rectangle")
        {
            auto rectangle = std::make_unique<Rectangle>();
            rectangle->width = item.at("width").get<double>();
            rectangle->height = item.at("height").get<double>();
            shape = std::move(rectangle);
        }
        else
        {
            throw std::invalid_argument("no shape " + type);
        }
        // The shape stays in its unique_ptr while these two reads can still throw, so a bad tint
        // or label frees it. release() then leaves the scene's list holding the raw pointer.
        shape->tint = tintOf(item.at("tint"));
        shape->label = item.at("label").get<std::string>();
        target->shapes.push_back(shape.release());
    }
    return target;
}

const Scene& sampleScene()
{
    static Scene sample;
    // The comma expression turns the fill into the initialiser of a static, so it runs once, on
    // the first call, after sample has been constructed.
    static const bool filled = (fill<Scene, Circle, Rectangle, Tint>(sample), true);
    static_cast<void>(filled);
    return sample;
}

void writeScene(benchmark::State& state)
{
    const Scene& source = sampleScene();
    measure(
        state, [&] { return write(source); },
        [](const nlohmann::json& document) { return isSampleSceneDocument(document); });
}

void readScene(benchmark::State& state)
{
    const nlohmann::json& document = sampleSceneDocument();
    // The scene read is checked by writing it out again and comparing documents, so a field lost
    // on the way in shows up as a difference.
    measure(
        state, [&] { return read(document); },
        [](const std::unique_ptr<Scene>& read) { return isSampleSceneDocument(write(*read)); });
}

} // namespace

const nlohmann::json& sampleSceneDocument()
{
    // Built once, on first use, by this column's write. Other writers are compared with it, so
    // they have to produce the same keys, type strings and values.
    static const nlohmann::json document = write(sampleScene());
    return document;
}

bool isSampleSceneDocument(const nlohmann::json& document)
{
    return document == sampleSceneDocument();
}

void addDirectJsonRows()
{
    addRow(row::jsonWriteScene, column::direct, writeScene);
    addRow(row::jsonReadScene, column::direct, readScene);
}

} // namespace bench
