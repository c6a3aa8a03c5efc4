// Constructors, methods and properties of registered classes called with
// arguments made from hostile input: each argument a built-in value read
// from text, or the raw text itself where it does not read. A call either
// works or fails with a clear exception.
//
// Input: a byte for the number of arguments, then per argument a byte
// choosing its type and a text; then per action a byte choosing it and a
// byte for its member or position.

#include "FuzzInput.h"

#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

using namespace vlmKalidor;

namespace fuzzmembers {

/// Clamps to int, so that the fixture itself never overflows.
int clamped(long long number)
{
    if (number > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (number < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

/// A value class held by value.
struct Account
{
    Account() = default;
    Account(std::string owner, int balance) : owner(std::move(owner)), balance(balance) {}
    explicit Account(double rate) : rate(rate) {}

    int deposit(int amount) { return balance = clamped(static_cast<long long>(balance) + amount); }
    double interest(double years, short compounding) const { return rate * years * compounding; }
    std::string greet(const std::string& prefix, char separator) const { return prefix + separator + owner; }
    bool sameOwner(const Account& other) const { return owner == other.owner; }
    unsigned long long digits(unsigned long long number) const { return number % 1000; }

    std::string owner;
    int balance = 0;
    double rate = 0.0;
    std::vector<std::string> notes;
};

/// A class held by pointer, with an indexed property.
struct Ledger
{
    Ledger() = default;
    explicit Ledger(int capacity) : capacity(capacity) {}

    long entry(const std::string& key) const
    {
        const auto found = entries.find(key);
        return found == entries.end() ? 0 : found->second;
    }
    void setEntry(const std::string& key, long value)
    {
        if (entries.size() < 64 || entries.count(key) != 0)
            entries[key] = value;
    }
    std::wstring wide(const std::wstring& text, unsigned char times) const
    {
        std::wstring result;
        for (unsigned char i = 0; i < times % 8; ++i)
            result += text;
        return result;
    }

    int capacity = 0;
    std::map<std::string, long> entries;
};

const ValueClassReflector<Account> account("fuzzmembers::Account", [](ValueClassBuilder<Account>& r) {
    r.constructor<>();
    r.constructor<std::string, int>({"owner", {"balance", 0}});
    r.constructor<double>({"rate"});
    r.method("deposit", &Account::deposit, {"amount"});
    r.method("interest", &Account::interest, {"years", {"compounding", 1}});
    r.method("greet", &Account::greet, {"prefix", {"separator", ' '}});
    r.method("sameOwner", &Account::sameOwner, {"other"});
    r.method("digits", &Account::digits, {"number"});
    r.property("owner", &Account::owner);
    r.property("balance", &Account::balance);
    r.property("rate", &Account::rate);
    r.arrayProperty("notes", &Account::notes);
});

const ObjectReflector<Ledger> ledger("fuzzmembers::Ledger", [](ObjectBuilder<Ledger>& r) {
    r.constructor<>();
    r.constructor<int>({"capacity"});
    r.method("wide", &Ledger::wide, {"text", {"times", 1}});
    r.property("capacity", &Ledger::capacity);
    r.indexedProperty("entry", &Ledger::entry, &Ledger::setEntry, {"key"});
});

/// A built-in value read from the text, or the text itself.
Value argument(const Type& type, const std::string& text)
{
    try
    {
        Value value;
        std::istringstream stream(text);
        type.getReaderWriter()->readText(stream, value, nullptr);
        if (!stream.fail() && !value.isEmpty())
            return value;
    }
    catch (const Exception&)
    {
        // The wide types have no narrow text form.
    }
    return Value(text);
}

const char* const methodNames[] = {"deposit", "interest", "greet", "sameOwner", "digits", "wide", "missing"};
const char* const propertyNames[] = {"owner", "balance", "rate", "notes", "capacity", "entry", "missing"};

const PropertyInfo* property(const Type& type, std::uint8_t choice)
{
    const std::string name = propertyNames[choice % (sizeof propertyNames / sizeof *propertyNames)];
    Type::PropertyList all;
    type.getAllProperties(all);
    for (const PropertyInfo* candidate : all)
    {
        if (candidate->getName() == name)
            return candidate;
    }
    return nullptr;
}

/// Runs one action on `instance` of `type`.
void act(const Type& type, Value& instance, std::uint8_t action, std::uint8_t choice, ValueList& arguments)
{
    const Value first = arguments.empty() ? Value(std::string()) : arguments.front();
    const int position = static_cast<int>(choice % 4) - 1;
    switch (action % 6)
    {
    case 0:
    {
        Value made = type.createInstance(arguments);
        destroyInstance(made);
        break;
    }
    case 1:
        type.invokeMethod(methodNames[choice % (sizeof methodNames / sizeof *methodNames)], instance,
                          arguments, true);
        break;
    case 2:
        if (const PropertyInfo* found = property(type, choice))
        {
            if (found->isSimple())
                found->setValue(instance, first);
            if (found->isSimple())
                found->getValue(instance).toString();
        }
        break;
    case 3:
        if (const PropertyInfo* found = property(type, choice); found != nullptr && found->isArray())
        {
            if (found->getNumArrayItems(instance) < 16)
                found->addArrayItem(instance, first);
            found->insertArrayItem(instance, position, first);
            found->getArrayItem(instance, position);
            found->removeArrayItem(instance, position);
        }
        break;
    case 4:
        if (const PropertyInfo* found = property(type, choice); found != nullptr && found->isIndexed())
        {
            ValueList indices{first};
            found->setIndexedValue(instance, indices, arguments.size() > 1 ? arguments[1] : first);
            found->getIndexedValue(instance, indices);
        }
        break;
    default:
        type.getCompatibleConstructor(arguments);
        type.getCompatibleMethod(methodNames[choice % (sizeof methodNames / sizeof *methodNames)], arguments,
                                 true);
        break;
    }
}

} // namespace fuzzmembers

using namespace fuzzmembers;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const auto& types = fuzz::builtinValueTypes();
    ValueList arguments;
    const int count = input.byte() % 5;
    for (int i = 0; i < count; ++i)
    {
        const Type& type = *types[input.byte() % types.size()];
        arguments.push_back(argument(type, input.shortText()));
    }

    const Type& accountType = typeOf<Account>();
    const Type& ledgerType = typeOf<Ledger>();
    Value accountValue{Account("owner", 1)};
    Value ledgerValue(new Ledger(4));
    while (!input.empty())
    {
        const std::uint8_t action = input.byte();
        const std::uint8_t choice = input.byte();
        const bool onLedger = (action & 0x80) != 0;
        ValueList passed = arguments;
        try
        {
            act(onLedger ? ledgerType : accountType, onLedger ? ledgerValue : accountValue, action, choice,
                passed);
        }
        catch (const Exception&)
        {
            // No member fits, a conversion does not apply, a property
            // refuses the access: all clear refusals.
        }
        catch (const std::out_of_range&)
        {
            // A position outside an array property's items.
        }
    }
    destroyInstance(ledgerValue);
    return 0;
}
