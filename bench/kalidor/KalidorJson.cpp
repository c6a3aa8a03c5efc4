// The vlmKalidor column of the JSON rows: the scene's classes registered as
// for any other use, written and read by the json component.

#include "support/JsonRows.h"
#include "support/JsonScene.h"
#include "support/Measure.h"
#include "support/Rows.h"

#include <vlmKalidor/Json.h>
#include <vlmKalidor/Registration.h>

#include <memory>

namespace bench {
namespace {

using namespace scene;
using vlmKalidor::ObjectBuilder;
using vlmKalidor::ObjectReflector;

// The array property works with int indices, so the count is narrowed from size_t to match
// shapeAt.
int countShapes(const Scene& source)
{
    return static_cast<int>(source.shapes.size());
}
Shape* shapeAt(const Scene& source, int i)
{
    // at() throws on an index out of range. A negative one is caught too: -1 becomes the largest
    // size_t, which is past the end.
    return source.shapes.at(static_cast<std::size_t>(i));
}
/// The scene takes the shape over.
void addShape(Scene& target, Shape* shape)
{
    target.shapes.push_back(shape);
}

// These names end up in the JSON, where the result is compared with the hand-written document, so
// type, property and tint names have to match that serialiser's strings. Shape gets no constructor
// here; Circle and Rectangle do.
VLMKALIDOR_REGISTRATION(registerScene)
{
    vlmKalidor::EnumReflector<Tint> tint("bench::Tint",
                                         {{Tint::Red, "Red"}, {Tint::Green, "Green"}, {Tint::Blue, "Blue"}});
    ObjectReflector<Shape> shape("bench::Shape", [](ObjectBuilder<Shape>& r) {
        r.property("tint", &Shape::tint).property("label", &Shape::label);
    });
    ObjectReflector<Circle> circle("bench::Circle", [](ObjectBuilder<Circle>& r) {
        r.base<Shape>();
        r.constructor<>();
        r.property("radius", &Circle::radius);
    });
    ObjectReflector<Rectangle> rectangle("bench::Rectangle", [](ObjectBuilder<Rectangle>& r) {
        r.base<Shape>();
        r.constructor<>();
        r.property("width", &Rectangle::width).property("height", &Rectangle::height);
    });
    ObjectReflector<Scene> scene("bench::Scene", [](ObjectBuilder<Scene>& r) {
        r.constructor<>();
        r.property("title", &Scene::title);
        // The list is exposed through functions instead of the vector itself. addShape is the one
        // among them that changes the scene.
        r.arrayProperty("shapes", &countShapes, &shapeAt, nullptr, &addShape);
    });
}

const Scene& sampleScene()
{
    static Scene sample;
    static const bool filled = (fill<Scene, Circle, Rectangle, Tint>(sample), true);
    static_cast<void>(filled);
    return sample;
}

void writeScene(benchmark::State& state)
{
    // Holds a pointer to the shared sample, so the scene is not copied.
    const vlmKalidor::Value source(&sampleScene());
    measure(
        state, [&] { return vlmKalidor::json::toJson(source); },
        [](const nlohmann::json& document) { return isSampleSceneDocument(document); });
}

void readScene(benchmark::State& state)
{
    const nlohmann::json& document = sampleSceneDocument();
    const vlmKalidor::Type& sceneType = vlmKalidor::typeOf<Scene>();
    measure(
        state,
        [&] {
            const vlmKalidor::Value read = vlmKalidor::json::fromJson(document, sceneType);
            // The Value yields a plain pointer to the new scene. The unique_ptr takes ownership,
            // so the scene is deleted once it has been checked and does not pile up over the runs.
            return std::unique_ptr<Scene>(vlmKalidor::extract<Scene*>(read));
        },
        [](const std::unique_ptr<Scene>& read) {
            // get() only lends the pointer for writing the scene back; read remains the owner.
            return isSampleSceneDocument(vlmKalidor::json::toJson(vlmKalidor::Value(read.get())));
        });
}

} // namespace

void addKalidorJsonRows()
{
    // Has to precede the running of the rows, since readScene asks for the Type of Scene.
    registerScene();
    addRow(row::jsonWriteScene, column::kalidor, writeScene);
    addRow(row::jsonReadScene, column::kalidor, readScene);
}

} // namespace bench
