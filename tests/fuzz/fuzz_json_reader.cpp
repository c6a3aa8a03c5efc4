// Hostile JSON text read as the classes of the JSON tests' model. The first
// byte picks the class (its high bit the kit of containers, optionals and
// smart pointers) and the options, the rest is the text. Every input
// must end in a value or a JsonException, and leave no shape alive; a value
// read and written must read back to a value that writes the same text.

#include "Model.h"

#include <vlmKalidor/Json.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool kept, const char* promise)
{
    if (!kept)
    {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

const vlmKalidor::Type& pick(std::uint8_t selector)
{
    using vlmKalidor::typeOf;
    // The high bit picks the kit of standard library members.
    if ((selector & 0x80) != 0)
        return typeOf<model::Kit>();
    switch (selector % 7)
    {
    case 0:
        return typeOf<model::Drawing>();
    case 1:
        return typeOf<model::Scalars>();
    case 2:
        return typeOf<model::Palette>();
    case 3:
        return typeOf<model::Node>();
    case 4:
        return typeOf<model::Shape*>();
    case 5:
        return typeOf<model::Point>();
    default:
        return typeOf<model::Stamp>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    model::registerModel();
    if (size == 0)
        return 0;
    const vlmKalidor::Type& type = pick(data[0]);
    vlmKalidor::json::Options options;
    if ((data[0] & 0x10) != 0)
        options.unknownKeys = vlmKalidor::json::UnknownKeys::Ignore;
    if ((data[0] & 0x20) != 0)
        options.missingKeys = vlmKalidor::json::MissingKeys::Fail;
    if ((data[0] & 0x40) != 0)
        options.maxDepth = 4;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    vlmKalidor::Value value;
    try
    {
        value = vlmKalidor::json::fromJsonText(text, type, options);
    }
    catch (const vlmKalidor::json::JsonException&)
    {
        check(model::Shape::live == 0, "a failed read leaves no shape alive");
        return 0;
    }
    std::string written;
    try
    {
        written = vlmKalidor::json::toJsonText(value);
    }
    catch (const vlmKalidor::json::JsonException&)
    {
        // A computed value (an area of 1e308 squared) may have no JSON form.
    }
    if (!written.empty())
    {
        vlmKalidor::Value again;
        try
        {
            again = vlmKalidor::json::fromJsonText(written, type);
        }
        catch (const vlmKalidor::json::JsonException& error)
        {
            std::fprintf(stderr, "%s\n%s\n", written.c_str(), error.getMessage().c_str());
            check(false, "what was written reads back");
        }
        check(vlmKalidor::json::toJsonText(again) == written, "what was read writes and reads back the same");
        check(vlmKalidor::destroyInstance(again), "the value read back is released");
    }
    check(vlmKalidor::destroyInstance(value), "the value read is released");
    check(model::Shape::live == 0, "no shape is left alive");
    return 0;
}
