// A first walk through vlmKalidor: find the built-in types by name, make
// values of them, print and parse them, convert and compare them, and see
// what the library reports when something cannot be done.

#include <vlmKalidor/vlmKalidor.h>

#include <iostream>
#include <sstream>
#include <string>

using vlmKalidor::ComparisonOperatorNotSupportedException;
using vlmKalidor::Reflection;
using vlmKalidor::Type;
using vlmKalidor::TypeConversionException;
using vlmKalidor::Value;

namespace {

// The underline has one dash per character of the title, so "5. Comparing values" gets 19.
void section(const std::string& title)
{
    std::cout << '\n' << title << '\n' << std::string(title.size(), '-') << '\n';
}

/// "int 42" or "std::string \"42\"": a value with its registered type.
std::string describe(const Value& value)
{
    const std::string text = value.toString();
    // Compares addresses, which relies on the registry handing out the same Type object for a type
    // each time.
    const bool isText = &value.getType() == &Reflection::getType("std::string");
    // The quotes keep an empty string visible: it prints as std::string "" and not as a bare type
    // name.
    return value.getType().getQualifiedName() + ' ' + (isText ? '"' + text + '"' : text);
}

/// Parses `text` into `value` with the reader-writer of the value's type.
void parse(Value& value, const std::string& text)
{
    // The value must already hold an instance, because its type supplies the reader. The stream is
    // local, so any text the reader leaves behind is dropped on return.
    std::istringstream stream(text);
    value.getType().getReaderWriter()->readText(stream, value, nullptr);
}

const char* yesNo(bool answer)
{
    // Both results are string literals, which live as long as the program, so the caller may keep
    // the pointer.
    return answer ? "yes" : "no";
}

} // namespace

int main()
{
    std::cout << vlmKalidorGetLibraryName() << ", version " << vlmKalidorGetVersion() << '\n';
    std::cout << "The library has registered " << Reflection::getTypes().size()
              << " types while it loaded: the fundamental types, std::string and std::wstring,\n"
                 "each with its pointer and reference types.\n";

    section("1. Looking up types by name");
    // These two references are used in every later section but the comparisons, as types to create
    // instances of or to convert to.
    const Type& intType = Reflection::getType("int");
    const Type& stringType = Reflection::getType("std::string");
    std::cout << "Reflection::getType(\"int\") found `" << intType.getQualifiedName()
              << "' (namespace: none, "
              << "can be streamed as text: " << yesNo(intType.isAtomic()) << ")\n";
    std::cout << "Reflection::getType(\"std::string\") found `" << stringType.getQualifiedName()
              << "' (namespace: " << stringType.getNamespace() << ", name: " << stringType.getName() << ")\n";
    std::cout << "Its pointer type is found by name too: Reflection::getType(\"std::string *\") found `"
              << Reflection::getType("std::string *").getQualifiedName() << "'\n";

    section("2. Creating instances");
    // Both values are made without arguments and start as 0 and an empty string; section 3 then
    // parses new contents into the same two values.
    Value number = intType.createInstance();
    Value text = stringType.createInstance();
    std::cout << "createInstance() on type `int' gave " << describe(number) << " (value-initialised)\n";
    std::cout << "createInstance() on type `std::string' gave " << describe(text) << " (an empty string)\n";

    section("3. Printing and parsing text with the type's reader-writer");
    parse(number, "123");
    std::cout << "readText(\"123\") into the int; toString() now gives \"" << number.toString() << "\"\n";
    parse(text, "reflection");
    std::cout << "readText(\"reflection\") into the std::string; toString() now gives \"" << text.toString()
              << "\"\n";
    // Replaces "reflection" with "two": reading stops at the blank, and "words" is left in the
    // stream.
    parse(text, "two words");
    std::cout << "readText(\"two words\") into the std::string; toString() now gives \"" << text.toString()
              << "\" (text is read up to the first blank)\n";
    std::cout << "extract<int>() reads the int back as a C++ int: " << vlmKalidor::extract<int>(number)
              << '\n';

    section("4. Converting between types through text");
    // Converting yields a separate Value, so fortyTwo stays an int and fortyTwoText holds "42".
    // Both are compared in section 5.
    const Value fortyTwo(42);
    const Value fortyTwoText = fortyTwo.convertTo(stringType);
    std::cout << "Converted " << describe(fortyTwo) << " to std::string: " << describe(fortyTwoText) << '\n';
    // The explicit std::string matters: a bare literal is an array of const char, not the string
    // type shown here.
    const Value seventeenText(std::string("17"));
    const Value seventeen = seventeenText.convertTo(intType);
    std::cout << "Converted " << describe(seventeenText) << " to int: " << describe(seventeen) << '\n';
    std::cout << "extract<int>() converts on the way as well: extract<int>(std::string \"17\") gives "
              << vlmKalidor::extract<int>(seventeenText) << '\n';

    section("5. Comparing values");
    // The text "42" becomes the int 42 before the comparison. std::boolalpha stays set on
    // std::cout, so the later comparisons print true or false without naming it again.
    std::cout << describe(fortyTwo) << " == " << describe(fortyTwoText) << " gives " << std::boolalpha
              << (fortyTwo == fortyTwoText)
              << " (the right operand is converted to the left one's type first)\n";
    // With the operands swapped, the int is converted instead and two strings are compared.
    std::cout << describe(fortyTwoText) << " == " << describe(fortyTwo) << " gives "
              << (fortyTwoText == fortyTwo) << '\n';
    std::cout << describe(fortyTwo) << " == " << describe(seventeen) << " gives " << (fortyTwo == seventeen)
              << '\n';
    std::cout << describe(fortyTwo) << " != " << describe(seventeen) << " gives " << (fortyTwo != seventeen)
              << '\n';
    // The question is printed before the attempt, so it appears whether the comparison gives an
    // answer or throws.
    std::cout << "Asking whether " << describe(seventeen) << " < " << describe(fortyTwo) << ":\n";
    try
    {
        // The result is stored before anything is printed, so an exception cannot leave a
        // half-written "gives" line.
        const bool less = seventeen < fortyTwo;
        std::cout << "  gives " << less << '\n';
    }
    catch (const ComparisonOperatorNotSupportedException& e)
    {
        // The comparator is missing for int itself, so the failure does not depend on the numbers
        // 17 and 42.
        std::cout << "  throws ComparisonOperatorNotSupportedException: " << e.getMessage() << '\n';
        std::cout << "  (built-in value types only compare for equality)\n";
    }

    section("6. A conversion that fails");
    const Value greeting(std::string("hello world"));
    // tryConvertTo reports failure through an empty Value, which suits callers that expect it;
    // convertTo below throws for the same input.
    std::cout << "tryConvertTo(int) on " << describe(greeting)
              << " gives an empty Value: " << yesNo(greeting.tryConvertTo(intType).isEmpty()) << '\n';
    std::cout << "convertTo(int) on " << describe(greeting) << ":\n";
    try
    {
        // As with the comparison above, the conversion comes before any output, and describe is
        // reached only if it succeeds.
        const Value converted = greeting.convertTo(intType);
        std::cout << "  gives " << describe(converted) << '\n';
    }
    catch (const TypeConversionException& e)
    {
        std::cout << "  throws TypeConversionException: " << e.getMessage() << '\n';
        std::cout << "  (the text does not read as an int; messages name types as the compiler does)\n";
    }

    std::cout << "\nDone.\n";
    // The exceptions caught above are part of the demonstration, so the program still reports
    // success.
    return 0;
}
