#include <vlmKalidor/Value.h>

#include <utility>

namespace vlmKalidor {

Value::Value(void* pointer) : operations(&Held<void*>::operations), type(&typeOf<void*>())
{
    Held<void*>::make(storage, pointer);
    ::new (static_cast<void*>(pointerFactsIn(storage))) PointerFacts{nullptr, pointer == nullptr};
}

Value::Value(const void* pointer) : operations(&Held<const void*>::operations), type(&typeOf<const void*>())
{
    Held<const void*>::make(storage, pointer);
    ::new (static_cast<void*>(pointerFactsIn(storage))) PointerFacts{nullptr, pointer == nullptr};
}

Value& Value::operator=(const Value& other)
{
    // The copy comes first, so self-assignment and a failing copy both keep
    // the current content.
    Value copy(other);
    swap(copy);
    return *this;
}

void Value::swap(Value& other)
{
    if (this == &other)
        return;
    // Held objects that live in place move through a third storage; those on
    // the heap only change owners. Neither allocates or copies.
    Storage parked;
    relocate(operations, storage, parked);
    relocate(other.operations, other.storage, storage);
    relocate(operations, parked, other.storage);
    std::swap(operations, other.operations);
    std::swap(type, other.type);
}

void Value::relocate(const Operations* held, Storage& source, Storage& target) noexcept
{
    if (held == nullptr)
        return;
    if (held->relocate == nullptr)
        target = source;
    else
        held->relocate(source, target);
}

const Value::PointerFacts* Value::heldPointerFacts() const
{
    return operations != nullptr && operations->holdsPointer ? pointerFactsIn(storage) : nullptr;
}

const Type& Value::getInstanceType() const
{
    const PointerFacts* facts = heldPointerFacts();
    return facts != nullptr && facts->pointeeType != nullptr ? *facts->pointeeType : *type;
}

bool Value::isTypedPointer() const
{
    const PointerFacts* facts = heldPointerFacts();
    return facts != nullptr && facts->pointeeType != nullptr;
}

bool Value::isNullPointer() const
{
    check_empty();
    return operations->pointerIsNull != nullptr && operations->pointerIsNull(storage);
}

} // namespace vlmKalidor
