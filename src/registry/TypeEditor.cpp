// The registry edits of the reflectors. Each one runs under the registry
// lock, and its guard tells the lookup caches on the way out that the
// registry changed, whatever the edit: one rule, kept in one place.

#include <vlmKalidor/registration/TypeEditor.h>

#include "registry/RegistryLock.h"
#include "registry/SharedAttributes.h"
#include "registry/TypeState.h"

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Comparator.h>
#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Reflection.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vlmKalidor {
namespace detail {

namespace {

/// Appends `item` to `list`, deleting it if the append fails.
template <typename Base, typename Item> Item* appendOwned(std::vector<const Base*>& list, Item* item)
{
    std::unique_ptr<Item> owner(item);
    list.push_back(item);
    return owner.release();
}

/// Stores `item` in `slot` and deletes what the slot held before.
template <typename Item> void replaceOwned(const Item*& slot, const Item* item)
{
    // Storing the object already held must not delete it, hence the comparison. A null item simply
    // empties the slot.
    const Item* previous = slot;
    slot = item;
    if (previous != item)
        delete previous;
}

} // namespace

TypeEditor::Guard::Guard() noexcept
{
    registryLock().lock();
}

TypeEditor::Guard::~Guard()
{
    // Noted while the lock is still held, so that an index rebuild waiting for the lock reads the
    // new count together with the new state. This also runs when an edit leaves by an exception.
    Reflection::noteRegistryChange();
    registryLock().unlock();
}

// Finds or declares the type and names it, but does not define it; markDefined does that. The
// first name wins: registering an identity as `A` and later as `B` leaves the name `A` and adds
// the alias `B`.
Type& TypeEditor::beginRegistration(const ExtendedTypeInfo& identity, const std::string& name,
                                    bool isAbstract)
{
    Guard guard;
    const std::string unescaped = unescapeCommas(name);
    Type& type = *Reflection::getOrRegisterType(identity, true);
    if (!type.state->name.empty())
    {
        type.state->editDetails().aliases.push_back(unescaped);
    }
    else
    {
        auto scoped = splitScopedName(unescaped);
        type.state->namespaceName = std::move(scoped.first);
        type.state->name = std::move(scoped.second);
    }
    // Set by each registration, including one that only added an alias.
    type.state->abstractFlag = isAbstract;
    return type;
}

// Tells which pointer and reference forms of a type are still to be defined. A plain type gives
// true for all four. A described pointer without constFlag gives false, true, true, true, and one
// with constFlag false, false, true, true; references do the same to the last two.
TypeEditor::DerivedForms TypeEditor::formsToDefine(const Type& described)
{
    Guard guard;
    const bool pointer = described.state->pointedType == nullptr;
    const bool reference = described.state->referencedType == nullptr;
    return DerivedForms{pointer, pointer || !described.state->constFlag, reference,
                        reference || !described.state->constFlag};
}

// Copies the bare name and namespace, to which getQualifiedName adds the const, ` *` or ` &`. The
// type is not defined by this; definePointer or defineReference does that.
Type& TypeEditor::derivedType(const Type& described, const ExtendedTypeInfo& identity)
{
    Guard guard;
    Type& derived = *Reflection::getOrRegisterType(identity, true);
    derived.state->name = described.state->name;
    derived.state->namespaceName = described.state->namespaceName;
    return derived;
}

// Takes over the three objects. If appending the constructor throws, the other two still belong to
// their arguments and are freed with them.
void TypeEditor::definePointer(Type& pointer, const Type& pointee, bool toConst,
                               std::unique_ptr<ConstructorInfo> constructor,
                               std::unique_ptr<const ReaderWriter> readerWriter,
                               std::unique_ptr<const Comparator> comparator)
{
    Guard guard;
    // Only ever set here: a false toConst leaves the flag as it was.
    if (toConst)
        pointer.state->constFlag = true;
    pointer.state->pointedType = &pointee;
    pointer.definedFlag = true;
    appendOwned(pointer.state->primaryConstructors, constructor.release());
    replaceOwned(pointer.state->readerWriter, readerWriter.release());
    replaceOwned(pointer.state->comparator, comparator.release());
}

void TypeEditor::defineReference(Type& reference, const Type& referee, bool toConst)
{
    Guard guard;
    if (toConst)
        reference.state->constFlag = true;
    reference.state->referencedType = &referee;
    reference.definedFlag = true;
}

bool TypeEditor::deferRegistration(const ExtendedTypeInfo* identities, std::size_t count, Completion complete,
                                   const Type& owner)
{
    Guard guard;
    return Reflection::deferRegistration(identities, count, complete, owner);
}

// From here on the type's qualified name enters the name index, at the rebuild that the guard's
// change note brings about.
void TypeEditor::markDefined(Type& described)
{
    Guard guard;
    described.definedFlag = true;
}

// Call it only from within a catch handler: the recorded message is obtained by rethrowing the
// current exception, and a bare rethrow with none in flight ends the process.
void TypeEditor::abandonRegistration(const std::string& name, const ExtendedTypeInfo* identities,
                                     std::size_t count) noexcept
{
    Guard guard;
    Reflection::abandonRegistration(name, identities, count);
}

void TypeEditor::pinModule(void (*anchor)()) noexcept
{
    // Without the lock: it takes the loader's own, which a module loading
    // on this thread holds already.
    Reflection::pinModule(anchor);
}

void TypeEditor::addBaseType(Type& derived, const Type& base)
{
    Guard guard;
    // Checked before the append, so a refused base leaves the list unchanged. If B already has
    // base A, adding B as a base of A walks from B to A and throws. The walks over base types rely
    // on there being no cycle.
    Reflection::checkNewBaseType(derived, base);
    derived.state->baseTypes.push_back(&base);
}

// The type owns the constructor once it is in the list, and reset deletes it; the returned pointer
// is that same object. Secondary constructors live in the details.
ConstructorInfo* TypeEditor::addConstructor(Type& type, ConstructorInfo* constructor,
                                            Type::FunctionCategory category)
{
    Guard guard;
    return appendOwned(category == Type::PRIMARY_FUNCTIONS ? type.state->primaryConstructors
                                                           : type.state->editDetails().secondaryConstructors,
                       constructor);
}

MethodInfo* TypeEditor::addMethod(Type& type, MethodInfo* method, Type::FunctionCategory category)
{
    Guard guard;
    return appendOwned(category == Type::PRIMARY_FUNCTIONS ? type.state->primaryMethods
                                                           : type.state->secondaryMethods,
                       method);
}

PropertyInfo* TypeEditor::addProperty(Type& type, PropertyInfo* property)
{
    Guard guard;
    return appendOwned(type.state->properties, property);
}

// Adds the property now and leaves its getter and setter methods to makeAccessorMethods, which
// runs when the secondary methods are first asked for. The declaring type is taken from the
// property itself.
PropertyInfo* TypeEditor::addPropertyPuttingOffAccessors(PropertyInfo* property)
{
    Guard guard;
    TypeState& state = *property->declaringType->state;
    appendOwned(state.properties, property);
    property->accessorsPutOff = true;
    // Where the getter goes in the secondary methods once all put-off
    // accessors are in; the setter follows it.
    property->accessorSlot =
        static_cast<std::uint32_t>(state.secondaryMethods.size()) + 2 * state.putOffAccessorPairs;
    ++state.putOffAccessorPairs;
    // Set after the property is listed and its slot is known, since this flag is what sends
    // methodList to make the accessors.
    state.accessorsPutOff.store(true, std::memory_order_release);
    return property;
}

// Not a registry change for the lookup caches: the secondary methods are
// in none of them.
void TypeEditor::makeAccessorMethods(const Type& type)
{
    RegistryGuard guard(registryLock());
    TypeState& state = *type.state;
    // Asked again under the lock, as another thread may have made the accessors while this one
    // waited. The lock gives the ordering, so relaxed is enough.
    if (!state.accessorsPutOff.load(std::memory_order_relaxed))
        return;
    // Owns both methods until they are published, so a failure part way frees them.
    struct Made
    {
        const PropertyInfo* property;
        std::unique_ptr<const MethodInfo> getter;
        std::unique_ptr<const MethodInfo> setter;
    };
    std::vector<Made> made;
    made.reserve(state.putOffAccessorPairs);
    for (const PropertyInfo* property : state.properties)
    {
        // A property keeps accessorsPutOff after its methods are made, so a getter already present
        // is what marks it as done in an earlier run.
        if (property == nullptr || !property->accessorsPutOff ||
            property->getter.load(std::memory_order_relaxed) != nullptr)
            continue;
        const std::pair<const MethodInfo*, const MethodInfo*> methods = property->makeAccessorMethods();
        made.push_back({property, std::unique_ptr<const MethodInfo>(methods.first),
                        std::unique_ptr<const MethodInfo>(methods.second)});
    }
    // The merge only moves forward and so needs the slots in ascending order.
    std::stable_sort(made.begin(), made.end(), [](const Made& left, const Made& right) {
        return left.property->accessorSlot < right.property->accessorSlot;
    });
    // All made before the list changes: a failure leaves it as it was.
    Type::MethodList merged;
    merged.reserve(state.secondaryMethods.size() + 2 * made.size());
    auto next = state.secondaryMethods.cbegin();
    for (const Made& methods : made)
    {
        // Restores the order of registration. For method a, property P, method b, property Q, the
        // slots are 1 and 2 + 2 = 4: a is followed by P's pair, then b fills position 3 and Q's
        // pair follows.
        while (merged.size() < methods.property->accessorSlot && next != state.secondaryMethods.cend())
            merged.push_back(*next++);
        merged.push_back(methods.getter.get());
        merged.push_back(methods.setter.get());
    }
    // Methods added after the last put-off property.
    merged.insert(merged.end(), next, state.secondaryMethods.cend());
    state.secondaryMethods.swap(merged);
    for (Made& methods : made)
    {
        // The list now owns the methods and the properties merely point at them. The getter is
        // stored last, so a thread that acquires a non-null getter also sees the setter.
        methods.property->setter.store(methods.setter.release(), std::memory_order_release);
        methods.property->getter.store(methods.getter.release(), std::memory_order_release);
    }
    state.putOffAccessorPairs = 0;
    // Last of all, once list and properties are complete, since threads that read false skip the
    // lock.
    state.accessorsPutOff.store(false, std::memory_order_release);
}

// May move the lists' storage, which invalidates iterators into them; the members themselves stay
// where they are.
void TypeEditor::trimMembers(Type& type) noexcept
{
    Guard guard;
    TypeState& state = *type.state;
    // shrink_to_fit may keep the room where it cannot allocate; the lists
    // stay as they are then.
    state.primaryConstructors.shrink_to_fit();
    state.properties.shrink_to_fit();
    state.primaryMethods.shrink_to_fit();
    state.secondaryMethods.shrink_to_fit();
    if (state.details)
        state.details->secondaryConstructors.shrink_to_fit();
}

void TypeEditor::addNoDefaultValue(PropertyInfo& property)
{
    Guard guard;
    // One object serves many properties, so none of them may delete it; isSharedAttribute
    // recognises it.
    property.addAttribute(&registrationNoDefault());
}

void TypeEditor::addEnumLabel(Type& type, int value, const std::string& label)
{
    Guard guard;
    // A second label for the same value replaces the first.
    type.state->editDetails().enumLabels[value] = label;
}

void TypeEditor::setReaderWriter(Type& type, const ReaderWriter* readerWriter)
{
    Guard guard;
    // The type owns the new object and deletes the old one. Having a reader-writer is what makes
    // isAtomic true, so passing null makes it false.
    replaceOwned(type.state->readerWriter, readerWriter);
}

void TypeEditor::setComparator(Type& type, const Comparator* comparator)
{
    Guard guard;
    replaceOwned(type.state->comparator, comparator);
}

void TypeEditor::addAttribute(Type& type, const CustomAttribute* attribute)
{
    Guard guard;
    type.addAttribute(attribute);
}

void TypeEditor::setDeclaringFile(Type& type, const std::string& file)
{
    Guard guard;
    type.state->editDetails().declaringFile = file;
}

void TypeEditor::setBriefHelp(Type& type, const std::string& text)
{
    Guard guard;
    type.state->editDetails().briefHelp = text;
}

void TypeEditor::setDetailedHelp(Type& type, const std::string& text)
{
    Guard guard;
    type.state->editDetails().detailedHelp = text;
}

void TypeEditor::addConverter(const Type& source, const Type& dest, const Converter* converter)
{
    Guard guard;
    Reflection::registerConverter(source, dest, converter);
}

// The new type is only declared, and is not entered in the registry here; the caller owns it.
std::unique_ptr<Type> TypeEditor::makeType(const ExtendedTypeInfo& identity)
{
    return std::unique_ptr<Type>(new Type(identity));
}

// Drops the members, reader-writer and comparator while name, namespace and aliases survive. It
// takes no guard, so the caller must hold the registry lock and note the change.
void TypeEditor::resetKeepingNames(Type& type)
{
    std::string name = type.state->name;
    std::string namespaceName = type.state->namespaceName;
    std::vector<std::string> aliases = type.state->readDetails().aliases;
    type.reset();
    type.state->name.swap(name);
    type.state->namespaceName.swap(namespaceName);
    // Asked for only when there are aliases, so that a type without details is not given any.
    if (!aliases.empty())
        type.state->editDetails().aliases.swap(aliases);
}

// Without a guard too: Reflection::abandonRegistration, which calls it, holds the lock and notes
// the change itself.
void TypeEditor::forget(Type& type) noexcept
{
    type.forget();
}

// Skips the defined check that getBaseTypeList makes, so checkNewBaseType can walk through
// undefined types. The result is the live list, not a copy.
const Type::TypeList& TypeEditor::baseTypesOf(const Type& type)
{
    return type.state->baseTypes;
}

} // namespace detail
} // namespace vlmKalidor
