#include "Documents.h"
#include "Made.h"
#include "Members.h"
#include "Scalars.h"
#include "TextMap.h"

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/registration/SmartPointerAttribute.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vlmKalidor {
namespace json {
namespace detail {

namespace {

/// A member's values read from the document, set once the whole object
/// has been read.
struct Pending
{
    Pending(const Member* member, const std::string* key, Made value)
        : member(member), key(key), value(std::move(value))
    {}
    /// A simple member's value, made in place by `make`.
    template <typename Make>
    Pending(const Member* member, const std::string* key, Made::InPlace inPlace, Make&& make)
        : member(member), key(key), value(inPlace, std::forward<Make>(make))
    {}

    /// What an array or an indexed member reads.
    struct Entries
    {
        /// Array: the items; indexed: the value of each entry. Kept in
        /// blocks, as one buffer for the items of a long array would be the
        /// one large allocation of the call, and make the allocator gather
        /// every small block freed before it.
        std::deque<Made> values;
        /// Indexed: the index values of each entry.
        std::vector<std::vector<Made>> indices;
    };

    const Member* member;
    const std::string* key;
    /// Simple: the value.
    Made value;
    /// Array and indexed; null for a simple member, which most are, so
    /// that their entries are made and ended quickly.
    std::unique_ptr<Entries> entries;
};

const Type& plain(const Type& type)
{
    return type.isReference() ? type.getReferencedType() : type;
}

/// The type key with its length, so that neither comparing keys with it
/// nor finding it among an object's keys measures it again.
const std::string_view typeKeyText(typeKey);

bool isTypeKey(const std::string& key)
{
    // Other keys seldom start as it does, and never so in the scene of
    // common documents, where most keys are as long as it is.
    return !key.empty() && key[0] == typeKeyText[0] && std::string_view(key) == typeKeyText;
}

/// The value of the type key of an object, or null. An object kept in the
/// order of its keys has it first unless a key sorts before it, which few do
/// (it starts with '@', before every letter); that first entry is looked at
/// in the object itself, without the document's iterators.
template <typename J> const J* findTypeKey(const J& json)
{
    if constexpr (std::is_same<typename J::object_t, std::map<typename J::string_t, J, std::less<>>>::value)
    {
        const auto* object = json.template get_ptr<const typename J::object_t*>();
        if (object == nullptr || object->empty())
            return nullptr;
        const auto first = object->begin();
        const int order = std::string_view(first->first).compare(typeKeyText);
        if (order == 0)
            return &first->second;
        if (order > 0)
            return nullptr;
    }
    const auto found = json.find(typeKeyText);
    return found == json.end() ? nullptr : &*found;
}

bool isPointerToObject(const Value& value)
{
    return value.getType().isPointer() && !value.isNullPointer();
}

/// Runs a write of `value`; a refusal of an empty Value, which a null in the
/// document gives, is reported as the null it came from.
template <typename Write> void writing(const Value& value, const Type& type, Write&& write)
{
    try
    {
        write();
    }
    catch (const EmptyValueException&)
    {
        if (value.isEmpty())
            refuseConversion("null", type);
        throw;
    }
}

/// The pointer types of classes that reading has met, class first: the
/// types that instances are converted to for the accessors of their bases.
/// Learned from the document's context rather than looked up by name, which
/// would make the registry complete the pointer forms of every class.
class PointerTypes
{
public:
    void note(const Type& pointer)
    {
        // The items of a list note the same type one after the other.
        if (&pointer == last)
            return;
        last = &pointer;
        if (!pointer.isPointer() || pointer.isConstPointer())
            return;
        const Type& pointed = pointer.getPointedType();
        if (of(pointed) == nullptr)
            known.emplace_back(&pointed, &pointer);
    }

    /// The pointer type of `type`, if met; else null.
    const Type* of(const Type& type) const
    {
        for (const auto& entry : known)
        {
            if (entry.first == &type)
                return entry.second;
        }
        return nullptr;
    }

private:
    std::vector<std::pair<const Type*, const Type*>> known;
    const Type* last = nullptr;
};

/// The instance that an object's keys are written to, as a pointer to the
/// class declaring each member where its accessors take it so: converted
/// once per object and class rather than by every accessor. Where the
/// pointer type is not known or the conversion gives nothing the accessors
/// get the instance as it is, and convert it, or refuse it, themselves.
class InstanceViews
{
public:
    InstanceViews(Value& instance, const PointerTypes& pointers)
        : instance(instance), pointers(pointers), pointedClass(convertibleClass(instance))
    {}
    InstanceViews(const InstanceViews&) = delete;
    InstanceViews& operator=(const InstanceViews&) = delete;

    /// The instance for the accessors of `member`.
    Value& of(const Member& member)
    {
        const Type* declaring = member.declaringClass;
        if (declaring == nullptr || pointedClass == nullptr || declaring == pointedClass)
            return instance;
        if (declaring != viewClass)
        {
            viewClass = declaring;
            view.reset();
            // Made in place: a Value is copied, not moved, by assignment.
            if (const Type* wanted = pointers.of(*declaring))
                view.emplace(converted(*wanted));
        }
        return view && !view->isEmpty() ? *view : instance;
    }

    /// The instance converted to `type` already, or null.
    const Value* existing(const Type& type) const
    {
        return view && !view->isEmpty() && &view->getType() == &type ? &*view : nullptr;
    }

private:
    /// The class a non-null pointer to a modifiable object points to, else null.
    static const Type* convertibleClass(const Value& instance)
    {
        const Type& type = instance.getType();
        if (!type.isPointer() || type.isConstPointer() || instance.isNullPointer())
            return nullptr;
        return &type.getPointedType();
    }

    Value converted(const Type& wanted) const
    {
        // What fails here fails again, and is reported, where the accessor
        // converts the instance.
        try
        {
            return instance.tryConvertTo(wanted);
        }
        catch (...)
        {
            return Value();
        }
    }

    Value& instance;
    const PointerTypes& pointers;
    /// The class the instance points to, where it can be converted; else null.
    const Type* const pointedClass;
    /// The class of the last view made, and the view.
    const Type* viewClass = nullptr;
    std::optional<Value> view;
};

template <typename J> class Reader
{
public:
    Reader(const Options& options, Path& path) : options(options), path(path) {}

    /// A new value of `wanted` read from `json`; `depth` counts the objects
    /// and arrays around it. `exact`: the value goes to an accessor whose
    /// parameter is of `wanted` itself, so a pointer to a new object of a
    /// derived class may be handed over converted to it.
    Made read(const J& json, const Type& wanted, std::size_t depth, bool exact = false)
    {
        const Type& target = plain(wanted);
        if (&target == &typeOf<void>())
            throw Refusal{"cannot read a value of " + quoted(target)};
        if (json.is_null())
        {
            if (target.isPointer())
                return Made(target.createInstance(), false);
            return Made();
        }
        // A pointer is neither a scalar nor an enumeration; asked first, as
        // the items of a list of objects most often are pointers.
        if (target.isPointer())
            return readPointer(json, target, depth, exact);
        const Scalar scalar = scalarOf(target);
        if (scalar != Scalar::None)
            return Made(readScalar(scalar, json, target), false);
        if (target.isEnum())
            return Made(readEnum(json, target), false);
        const ClassMembers& members = catalogue.of(target);
        if (members.sequence != nullptr)
            return readSequence(json, target, *members.sequence, depth);
        if (members.associative != nullptr)
            return readAssociative(json, target, *members.associative, depth);
        if (json.is_string() && target.getReaderWriter() != nullptr)
            return Made(readText(json.template get_ref<const std::string&>(), target), false);
        if (json.is_object())
            return readObject(json, target, depth, nullptr);
        refuseConversion(describeJson(json), target);
    }

    /// Reads the keys of `json` into an existing instance.
    void readInto(const J& json, Value& instance)
    {
        if (instance.isEmpty())
            throw Refusal{"cannot read into an empty value"};
        const bool pointer = instance.getType().isPointer();
        if (pointer && instance.isNullPointer())
            throw Refusal{"cannot read into a null pointer of " + quoted(instance.getType())};
        const Type& type = pointer ? instance.getInstanceType() : instance.getType();
        if (!json.is_object())
            refuseConversion(describeJson(json), type);
        const std::size_t inside = enter(0);
        const J* const tag = findTypeKey(json);
        if (tag != nullptr)
        {
            const Path::Step step(path, typeKeyText);
            const Type& named = namedType(*tag);
            if (&named != &type)
                throw Refusal{"the instance is of " + quoted(type) + ", not of " + quoted(named)};
        }
        InstanceViews views(instance, pointerTypes);
        applyKeys(json, views, type, catalogue.of(type), nullptr, inside);
    }

private:
    std::size_t enter(std::size_t depth) const
    {
        if (depth >= options.maxDepth)
            refuseDepth(options);
        return depth + 1;
    }

    Value readEnum(const J& json, const Type& target)
    {
        std::string number;
        if (json.is_number_integer())
            number = numberText(json);
        else if (!json.is_string())
            refuseConversion(describeJson(json), target);
        const std::string& text = json.is_string() ? json.template get_ref<const std::string&>() : number;
        // Through the type's text reader, once per word and type.
        if (&target != lastEnumType)
        {
            lastEnumValues = &enumValues[&target];
            lastEnumType = &target;
        }
        TextMap<Value>& values = *lastEnumValues;
        if (const Value* known = values.find(text))
            return *known;
        // The reader takes one word and would ignore the rest.
        const bool word = !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
            return std::isspace(static_cast<unsigned char>(c)) != 0;
        });
        const Value value = word ? Value(text).tryConvertTo(target) : Value();
        if (value.isEmpty())
        {
            if (json.is_string())
                throw Refusal{"\"" + text + "\" is not a label of " + quoted(target)};
            throw Refusal{"the number " + text + " is not a value of " + quoted(target)};
        }
        values.add(text, value);
        return value;
    }

    Value readText(const std::string& text, const Type& target) const
    {
        Value value;
        std::istringstream stream(text);
        target.getReaderWriter()->readText(stream, value, nullptr);
        // Only blanks may follow what the type reads.
        if (!stream.fail() && !stream.eof())
            stream >> std::ws;
        if (stream.fail() || !stream.eof() || value.isEmpty())
            throw Refusal{"cannot read \"" + text + "\" as " + quoted(target)};
        return value;
    }

    const Type& namedType(const J& tag)
    {
        if (!tag.is_string())
            refuseConversion(describeJson(tag), typeOf<std::string>());
        const std::string& name = tag.template get_ref<const std::string&>();
        if (const Type* const* known = namedTypes.find(name))
            return **known;
        const Type& named = Reflection::getType(name);
        namedTypes.add(name, &named);
        return named;
    }

    /// The class an object is made as: the one its type key names, which
    /// must be `declared` or derived from it, else `declared`.
    const Type& classOf(const J& json, const Type& declared)
    {
        const J* const tag = findTypeKey(json);
        if (tag == nullptr)
            return declared;
        // A token of the path only where the type key is refused, as every
        // object of a polymorphic array passes here.
        return path.at(typeKeyText, [&]() -> const Type& {
            const Type& named = namedType(*tag);
            if (&named == &declared)
                return named;
            const auto derived = std::make_pair(&named, &declared);
            if (std::find(derivedPairs.begin(), derivedPairs.end(), derived) != derivedPairs.end())
                return named;
            if (!named.isSubclassOf(declared))
                throw Refusal{quoted(named) + " is not derived from " + quoted(declared)};
            if (derivedPairs.size() < typesKept)
                derivedPairs.push_back(derived);
            return named;
        });
    }

    Made readPointer(const J& json, const Type& target, std::size_t depth, bool exact)
    {
        if (!json.is_object())
            refuseConversion(describeJson(json), target);
        pointerTypes.note(target);
        Made made = readObject(json, target.getPointedType(), depth, exact ? &target : nullptr);
        const Type& madeType = made.value().getType();
        // A class held by shared pointer gives a std::shared_ptr, which
        // owns the object wherever it goes and is handed out as it is.
        if (!made.value().isEmpty() && heldBySmartPointer(madeType))
            return made;
        if (!madeType.isPointer())
            throw Refusal{"objects of " + quoted(madeType) + " are held by value, so no " + quoted(target) +
                          " can point to a new one"};
        // Setters and constructors convert what they are given; only the
        // value handed to the caller is converted here.
        if (&madeType != &target && depth == 0)
        {
            Value converted = made.value().tryConvertTo(target);
            if (converted.isEmpty())
                refuseConversion(quoted(madeType), target);
            made.convertedTo(converted);
        }
        return made;
    }

    /// Whether values of `type` are smart pointers of a registered class
    /// (SmartPointerAttribute::isHeldBy), asked once per type for the few
    /// types a document makes objects of.
    bool heldBySmartPointer(const Type& type)
    {
        for (const auto& known : smartPointers)
        {
            if (known.first == &type)
                return known.second;
        }
        const bool held = type.isDefined() && type.getAttribute<SmartPointerAttribute>(false) != nullptr;
        if (smartPointers.size() < typesKept)
            smartPointers.emplace_back(&type, held);
        return held;
    }

    /// A new container of `target` from an array of its items. A
    /// container without appending (std::array) has its items replaced and
    /// must be given as many as it holds.
    Made readSequence(const J& json, const Type& target, const SequenceAttribute& sequence, std::size_t depth)
    {
        if (!json.is_array())
            refuseConversion(describeJson(json), target);
        const std::size_t inside = enter(depth);
        const Type& element = sequence.getElementType();
        Value container = target.createInstance();
        const std::size_t fixed = sequence.canAppend() ? 0 : sequence.size(container);
        if (!sequence.canAppend() && json.size() != fixed)
            throw Refusal{"an array of " + std::to_string(json.size()) + " items cannot be read as " +
                          quoted(target) + ", which holds " + std::to_string(fixed)};
        // Objects that items point to are destroyed with a failed read. In
        // blocks, as an array's items are (Pending::Entries).
        std::deque<Made> items;
        for (std::size_t i = 0; i < json.size(); ++i)
        {
            const Path::Step step(path, i);
            items.push_back(read(json[i], element, inside));
            const Value& item = items.back().value();
            writing(item, element, [&] {
                if (sequence.canAppend())
                    sequence.append(container, item);
                else
                    sequence.set(container, i, item);
            });
        }
        for (Made& item : items)
            item.handedOver();
        return Made(container, false);
    }

    /// A new container of `target` from an object keyed by its keys or an
    /// array of [key, value] pairs; a key given twice keeps the last value.
    Made readAssociative(const J& json, const Type& target, const AssociativeAttribute& associative,
                         std::size_t depth)
    {
        if (!json.is_object() && !json.is_array())
            refuseConversion(describeJson(json), target);
        const std::size_t inside = enter(depth);
        const Type& keyType = associative.getKeyType();
        const Type& mapped = associative.getMappedType();
        Value container = target.createInstance();
        std::vector<Made> parts;
        if (json.is_object())
        {
            for (auto entry = json.begin(); entry != json.end(); ++entry)
            {
                const Path::Step step(path, entry.key());
                parts.push_back(read(J(entry.key()), keyType, inside));
                parts.push_back(read(entry.value(), mapped, inside));
                const Value& key = parts[parts.size() - 2].value();
                const Value& item = parts.back().value();
                writing(item, mapped, [&] { associative.assign(container, key, item); });
            }
        }
        else
        {
            for (std::size_t i = 0; i < json.size(); ++i)
            {
                const Path::Step step(path, i);
                const J& pair = json[i];
                if (!pair.is_array() || pair.size() != 2)
                    throw Refusal{"an entry is an array of a key and a value"};
                const std::size_t pairDepth = enter(inside);
                {
                    const Path::Step keyStep(path, std::size_t(0));
                    parts.push_back(read(pair[0], keyType, pairDepth));
                }
                const Path::Step valueStep(path, std::size_t(1));
                parts.push_back(read(pair[1], mapped, pairDepth));
                const Value& key = parts[parts.size() - 2].value();
                const Value& item = parts.back().value();
                writing(item, mapped, [&] { associative.assign(container, key, item); });
            }
        }
        for (Made& part : parts)
            part.handedOver();
        return Made(container, false);
    }

    /// The constructor that an object is made with (chooseByKeys). Where no
    /// constructor takes parameters the keys choose nothing, so the choice
    /// is made once per class.
    const ConstructorInfo* chooseConstructor(const J& json, const Type& type)
    {
        for (const auto& known : withoutParameters)
        {
            if (known.first == &type)
                return known.second;
        }
        const ConstructorInfo* chosen = chooseByKeys(json, type);
        const Type::ConstructorList& constructors = type.getConstructors(Type::PRIMARY_FUNCTIONS);
        const bool keysChooseNothing =
            std::all_of(constructors.begin(), constructors.end(), [](const ConstructorInfo* constructor) {
                return constructor->getParameters().empty();
            });
        if (chosen != nullptr && keysChooseNothing && withoutParameters.size() < typesKept)
            withoutParameters.emplace_back(&type, chosen);
        return chosen;
    }

    /// The constructor whose parameters take the most keys; each parameter
    /// without a key must have a default. The first declared wins a tie.
    static const ConstructorInfo* chooseByKeys(const J& json, const Type& type)
    {
        const ConstructorInfo* best = nullptr;
        int bestKeys = -1;
        for (const ConstructorInfo* constructor : type.getConstructors(Type::PRIMARY_FUNCTIONS))
        {
            int keys = 0;
            bool usable = true;
            for (const ParameterInfo* parameter : constructor->getParameters())
            {
                if (json.contains(parameter->getName()))
                    ++keys;
                else if (parameter->getDefaultValue().isEmpty())
                    usable = false;
            }
            if (usable && keys > bestKeys)
            {
                best = constructor;
                bestKeys = keys;
            }
        }
        return best;
    }

    /// `handedAs`: a pointer type the new object may be handed over as,
    /// where writing its keys converted it to that type already.
    Made readObject(const J& json, const Type& declared, std::size_t depth, const Type* handedAs)
    {
        const std::size_t inside = enter(depth);
        const Type& type = classOf(json, declared);
        const ClassMembers& members = catalogue.of(type);
        if (type.isAbstract())
            throw TypeIsAbstractException(type.getExtendedTypeInfo());
        const ConstructorInfo* constructor = chooseConstructor(json, type);
        if (constructor == nullptr)
            throw ConstructorNotFoundException(type.getExtendedTypeInfo());

        std::vector<Made> arguments;
        ValueList argumentValues;
        for (const ParameterInfo* parameter : constructor->getParameters())
        {
            const auto found = json.find(parameter->getName());
            if (found == json.end())
            {
                argumentValues.push_back(parameter->getDefaultValue());
                continue;
            }
            const Path::Step step(path, parameter->getName());
            arguments.push_back(read(*found, parameter->getType(), inside));
            argumentValues.push_back(arguments.back().value());
        }
        Value instance = instantiate(json, *constructor, argumentValues);
        for (Made& argument : arguments)
            argument.handedOver();
        Made made(instance, isPointerToObject(instance));
        InstanceViews views(made.value(), pointerTypes);
        applyKeys(json, views, type, members, constructor, inside);
        if (handedAs != nullptr && &made.value().getType() != handedAs)
        {
            if (const Value* view = views.existing(*handedAs))
                made.convertedTo(*view);
        }
        return made;
    }

    /// A new instance from the constructor; a null given for a parameter
    /// that takes no empty value is reported as the null it is.
    Value instantiate(const J& json, const ConstructorInfo& constructor, ValueList& argumentValues)
    {
        try
        {
            return constructor.instantiate(argumentValues);
        }
        catch (const EmptyValueException&)
        {
            for (const ParameterInfo* parameter : constructor.getParameters())
            {
                const auto found = json.find(parameter->getName());
                if (found != json.end() && found->is_null())
                {
                    const Path::Step step(path, parameter->getName());
                    refuseConversion("null", plain(parameter->getType()));
                }
            }
            throw;
        }
    }

    /// Reads the keys that the constructor did not take, then writes them
    /// to the properties in document order. The values wait on one stack
    /// that every object of the call shares, each object above those of the
    /// objects around it, so that reading an object allocates nothing for
    /// them once the stack has grown.
    void applyKeys(const J& json, InstanceViews& views, const Type& type, const ClassMembers& members,
                   const ConstructorInfo* constructor, std::size_t depth)
    {
        const PendingFrame frame(pending);
        MemberFinder finder(members);
        // Through the object itself rather than the document's iterators;
        // every caller has made sure that `json` is an object.
        for (const auto& entry : *json.template get_ptr<const typename J::object_t*>())
        {
            const std::string& key = entry.first;
            if (isTypeKey(key) || takenByConstructor(constructor, key))
                continue;
            const Member* member = finder.find(key);
            if (member == nullptr)
            {
                if (options.unknownKeys == UnknownKeys::Fail)
                    path.at(key, [&] { throw Refusal{quoted(type) + " has no property `" + key + "'"}; });
                continue;
            }
            // What writing gives for a computed value is not read back.
            if (!member->writable)
                continue;
            // A scalar or a label reads nothing into the stack, so its entry
            // is made in place, and as it reads no object, its key is a
            // token of the path only where the reading fails.
            const J& value = entry.second;
            if (member->kind == Member::Simple && !value.is_null() && member->scalar != Scalar::None)
                path.at(key, [&] {
                    pending.emplace_back(member, &key, Made::InPlace{}, [&] {
                        return readScalar(member->scalar, value, *member->scalarType);
                    });
                });
            else if (member->kind == Member::Simple && !value.is_null() && member->enumeration)
                path.at(key, [&] {
                    pending.emplace_back(member, &key, Made::InPlace{},
                                         [&] { return readEnum(value, *member->scalarType); });
                });
            else
                path.within(key, [&] { pending.push_back(readMember(value, *member, key, depth)); });
        }
        if (options.missingKeys == MissingKeys::Fail)
        {
            for (const Member& member : members.members)
            {
                const std::string& name = member.property->getName();
                if (member.writable && !json.contains(name))
                    throw Refusal{"the key `" + name + "' of " + quoted(type) + " is missing"};
            }
        }
        for (std::size_t i = frame.base; i < pending.size(); ++i)
            path.at(*pending[i].key, [&] { apply(views.of(*pending[i].member), pending[i]); });
    }

    /// The part of the pending stack above `base`, emptied when the object's
    /// reading ends, however it ends: what it still owns is destroyed then.
    struct PendingFrame
    {
        explicit PendingFrame(std::vector<Pending>& stack) : stack(stack), base(stack.size()) {}
        ~PendingFrame() { stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end()); }
        PendingFrame(const PendingFrame&) = delete;
        PendingFrame& operator=(const PendingFrame&) = delete;

        std::vector<Pending>& stack;
        const std::size_t base;
    };

    static bool takenByConstructor(const ConstructorInfo* constructor, const std::string& key)
    {
        if (constructor == nullptr)
            return false;
        const ParameterList& parameters = constructor->getParameters();
        return std::any_of(parameters.begin(), parameters.end(),
                           [&](const ParameterInfo* parameter) { return parameter->getName() == key; });
    }

    /// What null sets a simple property to: an empty std::shared_ptr for a
    /// std::shared_ptr member (read as a plain pointer, written from a
    /// shared one), else what null reads as.
    Made nullFor(const Member& member)
    {
        const MethodInfo* setter = member.property->getSetMethod();
        if (setter != nullptr && setter->getParameters().size() == 1)
        {
            const Type& taken = plain(setter->getParameters()[0]->getType());
            const auto* smart =
                taken.isDefined() ? taken.getAttribute<SmartPointerAttribute>(false) : nullptr;
            if (smart != nullptr && smart->isShared())
                return Made(taken.createInstance(), false);
        }
        return read(J(), *member.type, 0);
    }

    Pending readMember(const J& json, const Member& member, const std::string& key, std::size_t depth)
    {
        Pending entry(&member, &key, Made());
        const Type& type = *member.type;
        if (member.kind == Member::Simple)
        {
            if (json.is_null())
                entry.value = nullFor(member);
            else if (member.scalar != Scalar::None)
                entry.value = Made(readScalar(member.scalar, json, *member.scalarType), false);
            else
                entry.value = read(json, type, depth);
            return entry;
        }
        if (member.kind == Member::Array)
        {
            if (!json.is_array())
                throw Refusal{"cannot convert from " + describeJson(json) + " to an array of " +
                              quoted(type)};
            const std::size_t inside = enter(depth);
            const bool exact = takesItemsExactly(member);
            entry.entries = std::make_unique<Pending::Entries>();
            std::deque<Made>& items = entry.entries->values;
            for (std::size_t i = 0; i < json.size(); ++i)
                path.within(i, [&] { items.push_back(read(json[i], type, inside, exact)); });
            return entry;
        }
        entry.entries = std::make_unique<Pending::Entries>();
        readEntries(json, member, *entry.entries, depth);
        return entry;
    }

    /// Whether every accessor that writing an array's items may call takes
    /// the item as a value of the property's type itself.
    static bool takesItemsExactly(const Member& member)
    {
        if (member.declaringClass == nullptr)
            return false;
        const PropertyInfo& property = *member.property;
        const auto takes = [&](const MethodInfo* accessor, std::size_t position) {
            if (accessor == nullptr)
                return true;
            const ParameterList& parameters = accessor->getParameters();
            return parameters.size() == position + 1 &&
                   &plain(parameters[position]->getType()) == &plain(*member.type);
        };
        return takes(property.getAddMethod(), 0) && takes(property.getSetMethod(), 1) &&
               takes(property.getInsertMethod(), 1);
    }

    void readEntries(const J& json, const Member& member, Pending::Entries& entry, std::size_t depth)
    {
        const Type& type = *member.type;
        const std::size_t count = member.indexTypes.size();
        if (json.is_object() && count == 1)
        {
            const std::size_t inside = enter(depth);
            for (auto item = json.begin(); item != json.end(); ++item)
            {
                const Path::Step step(path, item.key());
                std::vector<Made> index;
                index.push_back(read(J(item.key()), *member.indexTypes[0], inside));
                entry.indices.push_back(std::move(index));
                entry.values.push_back(read(item.value(), type, inside));
            }
            return;
        }
        if (!json.is_array())
            throw Refusal{"cannot convert from " + describeJson(json) + " to the entries of property `" +
                          member.property->getName() + "'"};
        const std::size_t inside = enter(depth);
        for (std::size_t i = 0; i < json.size(); ++i)
        {
            const Path::Step step(path, i);
            const J& pair = json[i];
            if (!pair.is_array() || pair.size() != 2)
                throw Refusal{"an entry is an array of an index and a value"};
            const std::size_t pairDepth = enter(inside);
            std::vector<Made> index;
            {
                const Path::Step keyStep(path, std::size_t(0));
                if (count == 1)
                {
                    index.push_back(read(pair[0], *member.indexTypes[0], pairDepth));
                }
                else
                {
                    if (!pair[0].is_array() || pair[0].size() != count)
                        throw Refusal{"the indices of an entry are an array of " + std::to_string(count) +
                                      " values"};
                    const std::size_t keyDepth = enter(pairDepth);
                    for (std::size_t k = 0; k < count; ++k)
                    {
                        const Path::Step indexStep(path, k);
                        index.push_back(read(pair[0][k], *member.indexTypes[k], keyDepth));
                    }
                }
            }
            entry.indices.push_back(std::move(index));
            const Path::Step valueStep(path, std::size_t(1));
            entry.values.push_back(read(pair[1], type, pairDepth));
        }
    }

    void apply(Value& instance, Pending& entry)
    {
        const PropertyInfo& property = *entry.member->property;
        const Type& type = *entry.member->type;
        if (entry.member->kind == Member::Simple)
        {
            Made& value = entry.value;
            writing(value.value(), type, [&] { property.takeValue(instance, value.value()); });
            value.handedOver();
            return;
        }
        if (entry.member->kind == Member::Array)
        {
            applyItems(instance, *entry.member, entry.entries->values);
            return;
        }
        Pending::Entries& entries = *entry.entries;
        for (std::size_t i = 0; i < entries.values.size(); ++i)
        {
            ValueList indices;
            for (const Made& index : entries.indices[i])
                indices.push_back(index.value());
            Made& value = entries.values[i];
            writing(value.value(), type, [&] { property.setIndexedValue(instance, indices, value.value()); });
            value.handedOver();
            for (Made& index : entries.indices[i])
                index.handedOver();
        }
    }

    /// Makes the array hold exactly the items read: the present items are
    /// replaced where the property sets items (else removed), surplus ones
    /// removed from the end, the rest appended.
    static void applyItems(Value& instance, const Member& member, std::deque<Made>& items)
    {
        const PropertyInfo& property = *member.property;
        const Type& type = *member.type;
        const int present = property.canCount() ? property.getNumArrayItems(instance) : 0;
        const int wanted = static_cast<int>(items.size());
        int kept = 0;
        if (property.canSet())
        {
            kept = std::min(present, wanted);
            for (int i = 0; i < kept; ++i)
            {
                Made& item = items[static_cast<std::size_t>(i)];
                writing(item.value(), type, [&] { property.setArrayItem(instance, i, item.value()); });
                item.handedOver();
            }
        }
        for (int i = present - 1; i >= kept; --i)
            property.removeArrayItem(instance, i);
        for (int i = kept; i < wanted; ++i)
        {
            Made& item = items[static_cast<std::size_t>(i)];
            writing(item.value(), type, [&] {
                if (property.canAdd())
                    property.takeArrayItem(instance, item.value());
                else
                    property.insertArrayItem(instance, i, item.value());
            });
            item.handedOver();
        }
    }

    const Options& options;
    Path& path;
    MemberCatalogue catalogue;
    PointerTypes pointerTypes;
    /// The types that type keys named, and the enumeration values read.
    TextMap<const Type*> namedTypes;
    std::unordered_map<const Type*, TextMap<Value>> enumValues;
    /// The enumeration read last and its values, as members of one type
    /// often follow each other.
    const Type* lastEnumType = nullptr;
    TextMap<Value>* lastEnumValues = nullptr;
    /// How many types the answers below are kept for: a document names and
    /// makes few.
    static constexpr std::size_t typesKept = 8;
    /// Classes that type keys named, each with the declared class it was
    /// found derived from.
    std::vector<std::pair<const Type*, const Type*>> derivedPairs;
    /// Classes none of whose constructors takes parameters, and the one
    /// chosen for them.
    std::vector<std::pair<const Type*, const ConstructorInfo*>> withoutParameters;
    /// Types of the objects made, and whether they are smart pointers.
    std::vector<std::pair<const Type*, bool>> smartPointers;
    /// The values read for the objects being read, innermost last.
    std::vector<Pending> pending;
};

} // namespace

template <typename J>
Value readDocument(const J& document, const Type& type, const Options& options, Path& path)
{
    Reader<J> reader(options, path);
    return reader.read(document, type, 0).take();
}

template <typename J>
void readDocumentInto(const J& document, Value& instance, const Options& options, Path& path)
{
    Reader<J> reader(options, path);
    reader.readInto(document, instance);
}

template Value readDocument<nlohmann::json>(const nlohmann::json&, const Type&, const Options&, Path&);
template Value readDocument<nlohmann::ordered_json>(const nlohmann::ordered_json&, const Type&,
                                                    const Options&, Path&);
template void readDocumentInto<nlohmann::json>(const nlohmann::json&, Value&, const Options&, Path&);
template void readDocumentInto<nlohmann::ordered_json>(const nlohmann::ordered_json&, Value&, const Options&,
                                                       Path&);

} // namespace detail
} // namespace json
} // namespace vlmKalidor
