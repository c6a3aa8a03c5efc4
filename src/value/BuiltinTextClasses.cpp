#include "value/BuiltinText.h"

#include "registry/OpenAddressingTable.h"

#include <vlmKalidor/ReaderWriter.h>

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace vlmKalidor {
namespace detail {

namespace {

/// The run-time class of each StdReaderWriter<T>, in the order of BuiltinText.
/// A class compares by the address of its type information: a class of
/// another module with its own copy is then not recognised, and the streams
/// serve it, which is never wrong.
const std::type_info* const builtinClasses[] = {
#define VLMKALIDOR_BUILTIN_TEXT_CLASS(type, name, registeredName) &typeid(StdReaderWriter<type>),
    VLMKALIDOR_ARITHMETIC_TYPES(VLMKALIDOR_BUILTIN_TEXT_CLASS, VLMKALIDOR_BUILTIN_TEXT_SKIP)
        VLMKALIDOR_BUILTIN_TEXT_CLASS(std::string, String, "std::string")
#undef VLMKALIDOR_BUILTIN_TEXT_CLASS
};

constexpr std::size_t builtinClassCount = sizeof builtinClasses / sizeof builtinClasses[0];
static_assert(builtinClassCount == static_cast<std::size_t>(BuiltinText::String),
              "one class per built-in text");

/// The classes by address in an open-addressing table, so that a lookup
/// takes about one comparison instead of a scan of all sixteen.
class BuiltinClassTable
{
public:
    BuiltinClassTable() : slots(slotCount)
    {
        for (std::size_t i = 0; i < builtinClassCount; ++i)
            slots.freeSlot(hashOf(builtinClasses[i])) =
                Slot{builtinClasses[i], static_cast<BuiltinText>(i + 1)};
    }

    BuiltinText find(const std::type_info* actual) const
    {
        return slots.find(hashOf(actual),
                          [actual](const Slot& slot, BuiltinText) { return slot.type == actual; });
    }

private:
    struct Slot
    {
        const std::type_info* type = nullptr;
        /// None while the slot is free.
        BuiltinText text = BuiltinText::None;

        BuiltinText occupant() const { return text; }
    };

    // Sparse, so that the sixteen classes rarely share a probe path.
    static constexpr std::size_t slotCount = 256;

    static std::uint64_t hashOf(const std::type_info* type)
    {
        // The type information of one module's classes lies close together,
        // so the address bits above its alignment tell them apart.
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type) >> 3);
    }

    OpenAddressingTable<Slot> slots;
};

} // namespace

BuiltinText builtinTextOf(const ReaderWriter& readerWriter)
{
    static const BuiltinClassTable table;
    return table.find(&typeid(readerWriter));
}

} // namespace detail
} // namespace vlmKalidor
