// A hostile std::string converted to every registered type, and each value
// that comes out converted on to every built-in value type. Conversions that
// do not apply give empty Values; nothing else may go wrong.
//
// Input: the text.

#include "FuzzInput.h"

using namespace vlmKalidor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const Value text(input.rest());
    for (const auto& entry : Reflection::getTypes())
    {
        const Type& target = *entry.second;
        try
        {
            const Value converted = text.tryConvertTo(target);
            if (converted.isEmpty())
                continue;
            fuzz::check(&converted.getType() == &target || !target.isDefined(),
                        "a conversion gives a Value of the type asked for");
            for (const Type* onward : fuzz::builtinValueTypes())
                converted.tryConvertTo(*onward);
        }
        catch (const Exception&)
        {
            // A clear refusal, such as a type that cannot be streamed.
        }
    }
    return 0;
}
