#include "Cups.h"

#include <vlmKalidor/Json.h>
#include <vlmKalidor/vlmKalidor.h>

#include <iostream>

// Writes a default cup as JSON, then reads a cup back from JSON text.
int main()
{
    cups::registerTypes();
    const vlmKalidor::Type& cup = vlmKalidor::Reflection::getType("cups::Cup");
    std::cout << vlmKalidor::json::toJsonText(cup.createInstance()) << '\n';
    const vlmKalidor::Value read = vlmKalidor::json::fromJsonText(R"({"millilitres":300})", cup);
    std::cout << vlmKalidor::extract<const cups::Cup&>(read).millilitres << " ml\n";
    return 0;
}
