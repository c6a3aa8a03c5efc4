// Registers a small class and an enumeration with the typed front end, then
// drives them through reflection alone: by type name, with loosely typed
// arguments.

#include <vlmKalidor/vlmKalidor.h>

#include <iostream>
#include <string>
#include <vector>

namespace shop {

// The order counts: price() uses the numeric values, Small 0, Medium 1 and Large 2.
enum class Size
{
    Small,
    Medium,
    Large
};

// An ordinary class that knows nothing of reflection; the reflector further down describes it from
// outside.
class Drink
{
public:
    Drink(std::string name, Size size) : label(std::move(name)), cupSize(size) {}

    const std::string& name() const { return label; }
    Size size() const { return cupSize; }
    void setSize(Size size) { cupSize = size; }
    // Each size step adds 0.5 and each extra 0.3. A Large drink with one extra costs 2.0 + 2 * 0.5
    // + 0.3 = 3.3.
    double price() const { return 2.0 + static_cast<int>(cupSize) * 0.5 + extras.size() * 0.3; }
    // Appends the same text as separate entries, so a count of 2 raises the price by 0.6; a count
    // of 0 adds nothing.
    void addExtra(const std::string& extra, int times) { extras.insert(extras.end(), times, extra); }

    std::vector<std::string> extras;

private:
    std::string label;
    Size cupSize;
};

} // namespace shop

namespace {

using namespace vlmKalidor;

const EnumReflector<shop::Size> size("shop::Size", {{shop::Size::Small, "Small"},
                                                    {shop::Size::Medium, "Medium"},
                                                    {shop::Size::Large, "Large"}});

const ObjectReflector<shop::Drink> drink("shop::Drink", [](ObjectBuilder<shop::Drink>& r) {
    r.help("A drink on the menu");
    // A bare name makes an argument required, while a name paired with a value gives it a default:
    // a drink made from a name alone is Medium.
    r.constructor<std::string, shop::Size>({"name", {"size", shop::Size::Medium}});
    r.method("price", &shop::Drink::price).help("The price in euros");
    r.method("addExtra", &shop::Drink::addExtra, {"extra", {"times", 1}});
    // Registered without a setter, since Drink offers none: the name is fixed at construction.
    r.property("name", &shop::Drink::name);
    r.property("size", &shop::Drink::size, &shop::Drink::setSize);
    r.arrayProperty("extras", &shop::Drink::extras);
});

} // namespace

int main()
{
    const Type& type = Reflection::getType("shop::Drink");

    // The best constructor for the arguments; the text converts to a Size.
    ValueList arguments{Value(std::string("latte")), Value(std::string("Large"))};
    Value latte = type.createInstance(arguments);

    // Only the extra is passed, so the registered default of 1 is used for "times".
    ValueList extra{Value(std::string("oat milk"))};
    type.invokeMethod("addExtra", latte, extra, true);
    type.getProperty("size", Reflection::getType("shop::Size"), ParameterList(), true)
        ->setValue(latte, Value(std::string("Small")));

    for (const PropertyInfo* property : type.getProperties())
    {
        std::cout << property->getName() << ": ";
        // An array property holds many items, so its count is printed in place of a single value.
        if (property->isArray())
            std::cout << property->getNumArrayItems(latte) << " item(s)";
        else
            std::cout << property->getValue(latte).toString();
        std::cout << '\n';
    }
    // The drink is Small by now and has one extra: 2.0 + 0 * 0.5 + 0.3 = 2.3.
    ValueList none;
    std::cout << "price: " << type.invokeMethod("price", latte, none, true).toString() << '\n';

    try
    {
        // No method named "refund" was registered, so this call ends in the handler below.
        type.invokeMethod("refund", latte, none, true);
    }
    catch (const Exception& e)
    {
        std::cout << "error: " << e.getMessage() << '\n';
    }

    // The drink is destroyed first, while its type is still registered; `type` must not be used
    // after the registry is released.
    destroyInstance(latte);
    // Releasing the registry lets leak checkers see a clean exit.
    Reflection::uninitialize();
    return 0;
}
