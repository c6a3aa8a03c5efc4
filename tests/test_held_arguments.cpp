// Arguments held exactly as a method's parameters take them are handed over
// as copies: a function that moves a parameter away leaves the caller's
// arguments whole, call after call, on every instance form and without one.

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace vlmKalidor;

namespace held_arguments_test {

struct Sink
{
    std::string kept;

    void takeMoved(std::string&& text) { kept = std::move(text); }
    void takeCopy(std::string text) { kept = std::move(text); }
    std::string joined(std::string&& first, const std::string& second) const
    {
        return std::move(first) + second;
    }
    static std::string join(std::string&& first, std::string second) { return std::move(first) + second; }
};

const ObjectReflector<Sink> sinkReflector("held_arguments_test::Sink", [](ObjectBuilder<Sink>& r) {
    r.method("takeMoved", &Sink::takeMoved)
        .method("takeCopy", &Sink::takeCopy)
        .method("joined", &Sink::joined)
        .staticMethod("join", &Sink::join);
});

const MethodInfo& methodNamed(const std::string& name)
{
    for (const MethodInfo* method : typeOf<Sink>().getMethods(Type::PRIMARY_FUNCTIONS))
        if (method->getName() == name)
            return *method;
    throw std::logic_error("no method " + name);
}

} // namespace held_arguments_test

using namespace held_arguments_test;

TEST(HeldArguments, AParameterMovedAwayLeavesTheCallersArgumentWhole)
{
    // Longer than any string kept in place, so that a move takes the text.
    const std::string text(64, 'x');
    Sink sink;
    Value byPointer(&sink);
    Value byValue(Sink{});
    for (const char* name : {"takeMoved", "takeCopy"})
    {
        for (Value* instance : {&byPointer, &byValue})
        {
            ValueList arguments{Value(text)};
            for (int call = 0; call < 2; ++call)
            {
                methodNamed(name).invoke(*instance, arguments);
                EXPECT_EQ(extract<std::string>(arguments[0]), text) << name << ", call " << call;
            }
        }
        EXPECT_EQ(sink.kept, text) << name;
        EXPECT_EQ(extract<Sink&>(byValue).kept, text) << name;
    }

    ValueList pair{Value(text), Value(std::string("!"))};
    const Value constant(&sink);
    for (int call = 0; call < 2; ++call)
    {
        EXPECT_EQ(extract<std::string>(methodNamed("joined").invoke(constant, pair)), text + "!");
        EXPECT_EQ(extract<std::string>(methodNamed("join").invoke(pair)), text + "!");
    }
    EXPECT_EQ(extract<std::string>(pair[0]), text);
    EXPECT_EQ(extract<std::string>(pair[1]), "!");
}
