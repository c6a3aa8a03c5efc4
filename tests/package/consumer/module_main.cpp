#include "Cups.h"

#include <vlmKalidor/vlmKalidor.h>

#include <iostream>

// Registers the types of a static library through its registration function,
// then finds one by name and reads a property of a default instance.
int main()
{
    cups::registerTypes();
    const vlmKalidor::Type& cup = vlmKalidor::Reflection::getType("cups::Cup");
    const vlmKalidor::Value instance = cup.createInstance();
    const vlmKalidor::PropertyInfo* volume =
        cup.getProperty("millilitres", vlmKalidor::typeOf<int>(), vlmKalidor::ParameterList(), false);
    std::cout << cup.getQualifiedName() << ": " << volume->getValue(instance).toString() << " ml\n";
    return 0;
}
