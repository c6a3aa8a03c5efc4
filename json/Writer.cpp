#include "Documents.h"
#include "Members.h"
#include "Scalars.h"
#include "registry/OpenAddressingTable.h"

#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Registration.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace vlmKalidor {
namespace json {
namespace detail {

namespace {

/// The objects written through pointers, each with its place, in an open
/// addressing table, as a node per object would cost an allocation each.
class WrittenObjects
{
public:
    /// The place where `address` was written; null the first time, when
    /// the current place of `path` is kept for it.
    const Path::Place* visit(const void* address, Path& path)
    {
        if (!table.fits(count + 1))
            grow();
        const std::uint64_t hash = hashOf(address);
        if (const Slot* slot = table.find(
                hash, [address](const Slot& candidate, const Slot*) { return candidate.address == address; }))
            return &slot->place;
        table.freeSlot(hash) = Slot{address, path.remember()};
        ++count;
        return nullptr;
    }

private:
    struct Slot
    {
        const void* address = nullptr;
        Path::Place place{0};

        const Slot* occupant() const { return address == nullptr ? nullptr : this; }
    };
    using Table = vlmKalidor::detail::OpenAddressingTable<Slot>;

    static std::uint64_t hashOf(const void* address)
    {
        // Objects are aligned, so the low bits alone tell little apart.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
        return bits ^ bits >> 4 ^ bits >> 16;
    }

    void grow() { grow(std::max<std::size_t>(2 * table.slotCount(), 64)); }

    void grow(std::size_t slots)
    {
        Table larger(slots);
        for (const Slot& slot : table)
        {
            if (slot.address != nullptr)
                larger.freeSlot(hashOf(slot.address)) = slot;
        }
        table = std::move(larger);
    }

    Table table;
    std::size_t count = 0;
};

template <typename Members, typename = void> struct AssignsInPlace : std::false_type
{};

template <typename Members>
struct AssignsInPlace<
    Members, std::void_t<decltype(std::declval<Members&>().insert_or_assign(
                 std::declval<const std::string&>(), std::declval<typename Members::mapped_type>()))>>
    : std::true_type
{};

/// A document object keeps its keys in the order of their names.
template <typename Members> struct KeepsKeysSorted : std::false_type
{};

template <typename... Parameters> struct KeepsKeysSorted<std::map<Parameters...>> : std::true_type
{};

/// Sets the member `key` of a document object to `value`, as
/// `object[key] = value` does, without making a null member first to
/// assign over.
template <typename J> void put(J& object, const std::string& key, J&& value)
{
    auto& members = object.template get_ref<typename J::object_t&>();
    if constexpr (AssignsInPlace<typename J::object_t>::value)
    {
        members.insert_or_assign(key, std::move(value));
    }
    else
    {
        // An ordered object leaves `value` alone when the key is there.
        const auto placed = members.emplace(key, std::move(value));
        if (!placed.second)
            placed.first->second = std::move(value);
    }
}

/// The instance whose members are written. A modifiable pointer to an
/// object of a class derived from the pointer's own also points to the
/// object as its own class, made once for the accessors of that class's
/// members, which otherwise would each convert the pointer down to it.
class WrittenInstance
{
public:
    explicit WrittenInstance(const Value& instance) : instance(instance) {}
    /// `completeObject` is of `ownClass`, which `pointer` points to.
    WrittenInstance(const Value& instance, const Type& ownClass, void* completeObject,
                    const InstanceDeleterAttribute& pointer)
        : instance(instance), ownClass(&ownClass), completeObject(completeObject), pointer(&pointer)
    {}
    WrittenInstance(const WrittenInstance&) = delete;
    WrittenInstance& operator=(const WrittenInstance&) = delete;

    /// The instance for the accessors of `member`.
    const Value& of(const Member& member)
    {
        if (ownClass == nullptr || member.declaringClass != ownClass)
            return instance;
        // Made in place: a Value is copied, not moved, by assignment.
        if (!view)
            view.emplace(pointer->pointToCompleteObject(completeObject));
        return *view;
    }

private:
    const Value& instance;
    const Type* ownClass = nullptr;
    void* completeObject = nullptr;
    const InstanceDeleterAttribute* pointer = nullptr;
    std::optional<Value> view;
};

/// An empty document object or array, made directly rather than through
/// an empty list of values as J::object() and J::array() make it.
template <typename J> J emptyObject()
{
    return J(J::value_t::object);
}

template <typename J> J emptyArray()
{
    return J(J::value_t::array);
}

template <typename J> class Writer
{
public:
    Writer(const Options& options, Path& path) : options(options), path(path) {}

    /// The document value of `value`, whose declared type (a property's,
    /// an item's) is `declared`; `depth` counts the objects and arrays
    /// around it.
    J write(const Value& value, const Type& declared, std::size_t depth)
    {
        if (value.isEmpty())
            return J();
        const Type& type = value.getType();
        TypeFacts& typeFacts = factsOf(type);
        if (typeFacts.scalar != Scalar::None)
            return writeScalar<J>(typeFacts.scalar, value);
        if (typeFacts.pointer)
            return writePointer(value, typeFacts, declared, depth);
        if (typeFacts.enumeration)
            return writeEnum(value);
        const ClassMembers& members = *typeFacts.members;
        if (members.sequence != nullptr || members.associative != nullptr)
            return writeContainer(value, members, depth);
        if (!members.anyReadable && type.getReaderWriter() != nullptr)
        {
            const std::string text = value.toString();
            checkUtf8(text);
            return J(text);
        }
        WrittenInstance instance(value);
        return writeObject(instance, type, false, members, depth);
    }

private:
    /// What writing needs to know of a type, looked up once per call in the
    /// order write() asks, so that a type that is not defined fails where it
    /// did: its scalar kind; else whether it is a pointer; else whether it
    /// is an enumeration; else its members. For a pointer type, the object
    /// locator of its pointed type once asked for.
    struct TypeFacts
    {
        const Type* type = nullptr;
        Scalar scalar = Scalar::None;
        bool pointer = false;
        bool enumeration = false;
        const ClassMembers* members = nullptr;
        /// A pointer type: the pointed type.
        const Type* pointee = nullptr;
        bool locatorKnown = false;
        const InstanceDeleterAttribute* locator = nullptr;
        /// A class: the type key's value for it, once made.
        bool tagKnown = false;
        J tag;
        /// A class: the attribute that points to its complete objects as
        /// the class itself, once asked for; null when it has none or is
        /// abstract.
        bool ownPointerKnown = false;
        const InstanceDeleterAttribute* ownPointer = nullptr;
    };

    TypeFacts& factsOf(const Type& type)
    {
        // A few types alternate in most documents (the items of a list and
        // the members of their class): each is most often found in the
        // recent slot its address picks, before any hashing.
        TypeFacts*& slot = recentFacts[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % recentSlots];
        if (slot != nullptr && slot->type == &type)
            return *slot;
        auto known = knownFacts.find(&type);
        if (known == knownFacts.end())
            known = knownFacts.emplace(&type, describeType(type)).first;
        slot = &known->second;
        return known->second;
    }

    TypeFacts describeType(const Type& type)
    {
        TypeFacts described;
        described.type = &type;
        described.scalar = scalarOf(type);
        if (described.scalar != Scalar::None)
            return described;
        described.pointer = type.isPointer();
        if (described.pointer)
        {
            described.pointee = &type.getPointedType();
            return described;
        }
        described.enumeration = type.isEnum();
        if (!described.enumeration)
            described.members = &catalogue.of(type);
        return described;
    }

    /// The address of the complete object a pointer Value points to, so
    /// that the same object seen through pointers of different classes is
    /// one; null when it cannot be told.
    static const void* completeObject(const Value& pointer, TypeFacts& pointerFacts)
    {
        if (!pointerFacts.locatorKnown)
        {
            pointerFacts.locator =
                pointerFacts.pointee->template getAttribute<InstanceDeleterAttribute>(false);
            pointerFacts.locatorKnown = true;
        }
        if (pointerFacts.locator != nullptr)
            return pointerFacts.locator->locateCompleteObject(pointer);
        const Value address = pointer.tryConvertTo(typeOf<const void*>());
        if (address.isEmpty())
            return nullptr;
        return extract<const void*>(address);
    }

    std::size_t enter(std::size_t depth) const
    {
        if (depth >= options.maxDepth)
            refuseDepth(options);
        return depth + 1;
    }

    /// The label, or the number of a value without one. The text comes
    /// from the type's writer; the first few values of each type met are
    /// remembered, as making the text costs a stream.
    J writeEnum(const Value& value)
    {
        // Members of one enumeration often follow each other.
        if (&value.getType() != lastEnumType)
        {
            lastEnumTexts = &enumTexts[&value.getType()];
            lastEnumType = &value.getType();
        }
        std::vector<std::pair<Value, J>>& known = *lastEnumTexts;
        // Values of one type compare through its comparator, as == does;
        // without one, == raises what it raises.
        if (const Comparator* comparator = value.getType().getComparator())
        {
            for (const auto& entry : known)
            {
                if (comparator->equals(entry.first, value))
                    return entry.second;
            }
        }
        else
        {
            for (const auto& entry : known)
            {
                if (entry.first == value)
                    return entry.second;
            }
        }
        J written = enumJson(value);
        if (known.size() < rememberedEnumValues)
            known.emplace_back(value, written);
        return written;
    }

    static J enumJson(const Value& value)
    {
        const std::string text = value.toString();
        const char* end = text.data() + text.size();
        std::int64_t number = 0;
        if (std::from_chars(text.data(), end, number).ptr == end && !text.empty())
            return J(number);
        std::uint64_t large = 0;
        if (std::from_chars(text.data(), end, large).ptr == end && !text.empty())
            return J(large);
        checkUtf8(text);
        return J(text);
    }

    J writePointer(const Value& value, TypeFacts& pointerFacts, const Type& declared, std::size_t depth)
    {
        if (value.isNullPointer())
            return J();
        const Type& type = value.getType();
        if (!value.isTypedPointer())
            throw Refusal{"a pointer of " + quoted(type) + " has no JSON form"};
        const Type& object = value.getInstanceType();
        const ClassMembers* members = objectMembers(object);
        // A pointer to a container, as a method returning a reference to
        // one gives: the container's items, which the views reach through it.
        if (members != nullptr && (members->sequence != nullptr || members->associative != nullptr))
            return writeContainer(value, *members, depth);
        if (members == nullptr || (!members->anyReadable && object.getReaderWriter() != nullptr))
            throw Refusal{"a pointer to " + quoted(object) + " has no JSON form"};
        const Type& pointee = *pointerFacts.pointee;
        const void* const address = completeObject(value, pointerFacts);
        if (address != nullptr)
        {
            if (const Path::Place* first = written.visit(address, path))
                throw Refusal{"the object written at " + placeOf(path.pointerOf(*first)) +
                              " is reached again (a shared or cyclic reference)"};
        }
        // Most often the declared type is the pointer's own.
        const Type& declaredPointee = &declared == &type     ? pointee
                                      : declared.isPointer() ? declared.getPointedType()
                                                             : pointee;
        const bool tagged = &object != &declaredPointee;
        const InstanceDeleterAttribute* ownPointer = nullptr;
        if (&object != &pointee && address != nullptr && type.isNonConstPointer())
            ownPointer = ownPointerOf(object);
        if (ownPointer == nullptr)
        {
            WrittenInstance instance(value);
            return writeObject(instance, object, tagged, *members, depth);
        }
        // The pointer is modifiable, so the object it points to is too.
        WrittenInstance instance(value, object, const_cast<void*>(address), *ownPointer);
        return writeObject(instance, object, tagged, *members, depth);
    }

    /// The attribute pointing to complete objects of the class `object`, or null.
    const InstanceDeleterAttribute* ownPointerOf(const Type& object)
    {
        TypeFacts& objectFacts = factsOf(object);
        if (!objectFacts.ownPointerKnown)
        {
            const auto* attribute = object.template getAttribute<InstanceDeleterAttribute>(false);
            objectFacts.ownPointer = attribute != nullptr && attribute->canPoint() ? attribute : nullptr;
            objectFacts.ownPointerKnown = true;
        }
        return objectFacts.ownPointer;
    }

    /// The members of the class a pointer points to, or null for a scalar,
    /// an enumeration or a pointer, which have none to write.
    const ClassMembers* objectMembers(const Type& object)
    {
        const TypeFacts& objectFacts = factsOf(object);
        if (objectFacts.scalar != Scalar::None || objectFacts.enumeration || objectFacts.pointer)
            return nullptr;
        return objectFacts.members;
    }

    /// A sequence as an array; an associative container as an object keyed
    /// by its keys, or an array of [key, value] pairs, in its own order.
    J writeContainer(const Value& container, const ClassMembers& members, std::size_t depth)
    {
        const std::size_t inside = enter(depth);
        if (members.sequence != nullptr)
        {
            const SequenceAttribute& sequence = *members.sequence;
            const Type& element = sequence.getElementType();
            // All items in one walk: a std::list or a set reached by position
            // would be walked from its start for each item.
            ValueList values;
            sequence.items(container, values);
            J items = emptyArray<J>();
            for (std::size_t i = 0; i < values.size(); ++i)
                path.within(i, [&] { items.push_back(write(values[i], element, inside)); });
            return items;
        }
        const AssociativeAttribute& associative = *members.associative;
        const Type& key = associative.getKeyType();
        const Type& mapped = associative.getMappedType();
        ValueList keys;
        associative.keys(container, keys);
        if (members.keyedObject)
        {
            J entries = emptyObject<J>();
            for (const Value& index : keys)
            {
                const std::string& text = keyTexts.emplace_back(keyText(index));
                const Path::Step step(path, text);
                put(entries, text, write(associative.find(container, index), mapped, inside));
            }
            return entries;
        }
        J pairs = emptyArray<J>();
        for (std::size_t entry = 0; entry < keys.size(); ++entry)
        {
            const Path::Step step(path, entry);
            const std::size_t pairDepth = enter(inside);
            J pair = emptyArray<J>();
            pair.push_back(write(keys[entry], key, pairDepth));
            pair.push_back(write(associative.find(container, keys[entry]), mapped, pairDepth));
            pairs.push_back(std::move(pair));
        }
        return pairs;
    }

    J writeObject(WrittenInstance& instance, const Type& type, bool tagged, const ClassMembers& members,
                  std::size_t depth)
    {
        const std::size_t inside = enter(depth);
        if constexpr (KeepsKeysSorted<typename J::object_t>::value)
        {
            if (!members.namesTypeKey)
                return writeSortedObject(instance, type, tagged, members, inside);
        }
        J object = emptyObject<J>();
        if (tagged)
            put(object, typeKeyText, J(tagOf(type)));
        for (const Member& member : members.members)
        {
            if (!member.readable)
                continue;
            const std::string& name = member.property->getName();
            path.within(name, [&] { put(object, name, writeMember(instance.of(member), member, inside)); });
        }
        return object;
    }

    /// writeObject() for a document that keeps an object's keys sorted,
    /// where no member takes the type key's name: the members are written
    /// in their own order and their values kept aside, then put in the
    /// object in the order of their names, each placed after the last in
    /// one comparison rather than looked up from the root.
    J writeSortedObject(WrittenInstance& instance, const Type& type, bool tagged, const ClassMembers& members,
                        std::size_t inside)
    {
        const std::size_t first = pending.size();
        for (const Member& member : members.members)
        {
            if (!member.readable)
            {
                pending.emplace_back();
                continue;
            }
            const std::string& name = member.property->getName();
            path.within(name, [&] { pending.push_back(writeMember(instance.of(member), member, inside)); });
        }
        J object = emptyObject<J>();
        auto& entries = object.template get_ref<typename J::object_t&>();
        const std::size_t count = members.nameOrder.size();
        for (std::size_t rank = 0; rank <= count; ++rank)
        {
            if (tagged && rank == members.typeKeyRank)
                entries.emplace_hint(entries.end(), typeKeyText, tagOf(type));
            if (rank == count)
                break;
            const std::size_t at = members.nameOrder[rank];
            const Member& member = members.members[at];
            if (member.readable)
                entries.emplace_hint(entries.end(), member.property->getName(),
                                     std::move(pending[first + at]));
        }
        pending.resize(first);
        return object;
    }

    /// The type key's value for a class, made once per call.
    const J& tagOf(const Type& type)
    {
        TypeFacts& facts = factsOf(type);
        if (!facts.tagKnown)
        {
            facts.tag = J(type.getQualifiedName());
            facts.tagKnown = true;
        }
        return facts.tag;
    }

    J writeMember(const Value& instance, const Member& member, std::size_t depth)
    {
        const PropertyInfo& property = *member.property;
        const Type& type = *member.type;
        if (member.kind == Member::Simple)
        {
            Value value = property.getValue(instance);
            // A property of a scalar type gives a value of that type, as a rule.
            if (member.scalar != Scalar::None && !value.isEmpty() && &value.getType() == member.scalarType)
            {
                // The string read is the writer's own copy: it moves into the document.
                if (member.scalar == Scalar::String)
                {
                    std::string& text = extract<std::string&>(value);
                    checkUtf8(text);
                    return J(std::move(text));
                }
                return writeScalar<J>(member.scalar, value);
            }
            return write(value, type, depth);
        }
        if (member.kind == Member::Array)
        {
            const std::size_t inside = enter(depth);
            J items = emptyArray<J>();
            const int count = property.getNumArrayItems(instance);
            // Room for the items at once spares the array its growing. The
            // table of objects written grows as it goes: room made for all
            // of them at the start cost the allocator more, as a block that
            // large made it gather every small block freed before the call.
            if (count > 0)
                items.template get_ref<typename J::array_t&>().reserve(
                    std::min<std::size_t>(static_cast<std::size_t>(count), maxExpectedItems));
            for (int i = 0; i < count; ++i)
            {
                path.within(static_cast<std::size_t>(i), [&] {
                    items.push_back(write(property.getArrayItem(instance, i), type, inside));
                });
            }
            return items;
        }
        return writeIndexed(instance, member, depth);
    }

    J writeIndexed(const Value& instance, const Member& member, std::size_t depth)
    {
        const PropertyInfo& property = *member.property;
        const Type& type = *member.type;
        const std::size_t count = member.indexTypes.size();
        std::vector<ValueList> valueSets(count);
        for (std::size_t i = 0; i < count; ++i)
            property.getIndexValueSet(static_cast<int>(i), instance, valueSets[i]);
        const std::size_t inside = enter(depth);
        if (member.keyedObject)
        {
            J entries = emptyObject<J>();
            for (const Value& index : valueSets[0])
            {
                const std::string& key = keyTexts.emplace_back(keyText(index));
                const Path::Step step(path, key);
                ValueList indices{index};
                put(entries, key, write(property.getIndexedValue(instance, indices), type, inside));
            }
            return entries;
        }
        J pairs = emptyArray<J>();
        for (const ValueList& set : valueSets)
        {
            if (set.empty())
                return pairs;
        }
        // Every combination of index values, the last index changing fastest.
        std::vector<std::size_t> positions(count, 0);
        for (std::size_t entry = 0;; ++entry)
        {
            const Path::Step step(path, entry);
            const std::size_t pairDepth = enter(inside);
            ValueList indices;
            for (std::size_t i = 0; i < count; ++i)
                indices.push_back(valueSets[i][positions[i]]);
            J pair = emptyArray<J>();
            if (count == 1)
            {
                pair.push_back(write(indices[0], *member.indexTypes[0], pairDepth));
            }
            else
            {
                const std::size_t keyDepth = enter(pairDepth);
                J key = emptyArray<J>();
                for (std::size_t i = 0; i < count; ++i)
                    key.push_back(write(indices[i], *member.indexTypes[i], keyDepth));
                pair.push_back(std::move(key));
            }
            pair.push_back(write(property.getIndexedValue(instance, indices), type, pairDepth));
            pairs.push_back(std::move(pair));
            std::size_t i = count;
            while (i > 0 && ++positions[i - 1] == valueSets[i - 1].size())
                positions[--i] = 0;
            if (i == 0)
                return pairs;
        }
    }

    /// The object key of an index value: a string as it is, an enumeration
    /// value as its label or number.
    std::string keyText(const Value& index)
    {
        if (index.getType().isEnum())
        {
            const J key = writeEnum(index);
            return key.is_string() ? key.template get<std::string>() : key.dump();
        }
        const std::string& text = extract<const std::string&>(index);
        checkUtf8(text);
        return text;
    }

    const Options& options;
    Path& path;
    const std::string typeKeyText{typeKey};
    /// The values of the members of the objects being written, kept aside
    /// until each object takes them in the order of their names.
    std::vector<J> pending;
    MemberCatalogue catalogue;
    WrittenObjects written;
    /// The keys made from index values, kept for the call as the places
    /// that the path keeps refer to them.
    std::deque<std::string> keyTexts;
    static constexpr std::size_t rememberedEnumValues = 16;
    /// A list claiming more items has room made for this many only.
    static constexpr std::size_t maxExpectedItems = std::size_t(1) << 16;
    std::unordered_map<const Type*, std::vector<std::pair<Value, J>>> enumTexts;
    const Type* lastEnumType = nullptr;
    std::vector<std::pair<Value, J>>* lastEnumTexts = nullptr;
    std::unordered_map<const Type*, TypeFacts> knownFacts;
    static constexpr std::size_t recentSlots = 16;
    std::array<TypeFacts*, recentSlots> recentFacts{};
};

} // namespace

template <typename J> J writeDocument(const Value& value, const Options& options, Path& path)
{
    Writer<J> writer(options, path);
    const Type& declared = value.getType();
    return writer.write(value, declared, 0);
}

template nlohmann::json writeDocument<nlohmann::json>(const Value&, const Options&, Path&);
template nlohmann::ordered_json writeDocument<nlohmann::ordered_json>(const Value&, const Options&, Path&);

} // namespace detail
} // namespace json
} // namespace vlmKalidor
