// Values and type identity across a module boundary: a client module loaded
// at run time registers a class, and Values made on either side are read
// back on the other.

#include "Sample.h"

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <sstream>
#include <string>

using namespace vlmKalidor;

namespace {

std::set<std::string> builtinQualifiedNames()
{
    std::set<std::string> names = {"void", "void *", "const void *"};
    for (const std::string name :
         {"char", "wchar_t", "signed char", "unsigned char", "int", "unsigned int", "long int",
          "long long int", "unsigned long int", "unsigned long long int", "short int", "unsigned short int",
          "bool", "float", "double", "long double", "std::string", "std::wstring"})
    {
        for (const std::string& form :
             {name, name + " *", "const " + name + " *", name + " &", "const " + name + " &"})
            names.insert(form);
    }
    return names;
}

/// What the registry holds at one moment.
struct RegistryState
{
    std::set<std::string> definedNames;
    std::size_t definedTypes = 0;
    std::size_t undefinedTypes = 0;
    int converters = 0;
};

RegistryState captureRegistryState()
{
    RegistryState state;
    const Reflection::TypeMap& types = Reflection::getTypes();
    for (const auto& source : types)
    {
        if (source.second->isDefined())
        {
            ++state.definedTypes;
            state.definedNames.insert(source.second->getQualifiedName());
        }
        else
        {
            ++state.undefinedTypes;
        }
        for (const auto& dest : types)
        {
            if (Reflection::getConverter(*source.second, *dest.second) != nullptr)
                ++state.converters;
        }
    }
    return state;
}

// Taken while the executable starts, after the library has loaded and
// before any test runs or the module is loaded.
const RegistryState stateAtStart = captureRegistryState();

/// The loaded client module and its entry points.
struct ClientModule
{
    void* handle = nullptr;
    MakeSampleFunction makeSample = nullptr;
    MakeIntFunction makeInt = nullptr;
    DeleteValueFunction deleteValue = nullptr;
    ReadSampleFunction readSample = nullptr;
    ReadIntFunction readInt = nullptr;
    TypeQueryFunction sampleType = nullptr;
    TypeQueryFunction intType = nullptr;
};

template <typename Function> void bind(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    ASSERT_NE(function, nullptr) << name << ": " << dlerror();
}

/// Loads the module once per process. It is never closed: the registry
/// keeps the reader-writer, comparator and constructors that the module's
/// reflector attached, and their code lives in the module (test_hostile_modules
/// shows that the library keeps such a module mapped even when it is closed).
const ClientModule& clientModule()
{
    static ClientModule module;
    if (module.handle == nullptr)
    {
        module.handle = dlopen(KALIDOR_TEST_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (module.handle == nullptr)
        {
            ADD_FAILURE() << "cannot load " << KALIDOR_TEST_MODULE_PATH << ": " << dlerror();
            return module;
        }
        bind(module.handle, "kalidorTestMakeSample", module.makeSample);
        bind(module.handle, "kalidorTestMakeInt", module.makeInt);
        bind(module.handle, "kalidorTestDeleteValue", module.deleteValue);
        bind(module.handle, "kalidorTestReadSample", module.readSample);
        bind(module.handle, "kalidorTestReadInt", module.readInt);
        bind(module.handle, "kalidorTestSampleType", module.sampleType);
        bind(module.handle, "kalidorTestIntType", module.intType);
    }
    return module;
}

/// A Value made by the module, deleted by the module.
class ModuleValue
{
public:
    ModuleValue(const ClientModule& owner, Value* value) : owner(owner), value(value) {}
    ~ModuleValue() { owner.deleteValue(value); }
    ModuleValue(const ModuleValue&) = delete;
    ModuleValue& operator=(const ModuleValue&) = delete;

    const Value& operator*() const { return *value; }
    const Value* get() const { return value; }

private:
    const ClientModule& owner;
    Value* value;
};

#define ASSERT_MODULE_LOADED(module)                                                                         \
  ASSERT_NE((module).handle, nullptr);                                                                       \
  ASSERT_NE((module).intType, nullptr)

} // namespace

TEST(ModuleBoundary, LibraryAloneHoldsTheBuiltinTypesAndConverters)
{
    EXPECT_EQ(stateAtStart.definedTypes, 93u);
    EXPECT_EQ(stateAtStart.undefinedTypes, 0u);
    EXPECT_EQ(stateAtStart.converters, 108);
    EXPECT_EQ(stateAtStart.definedNames, builtinQualifiedNames());
}

TEST(ModuleBoundary, LoadingTheModuleRegistersItsClassAndDerivedTypes)
{
    const ClientModule& module = clientModule();
    ASSERT_MODULE_LOADED(module);

    const Type& sample = Reflection::getType("modtest::Sample");
    EXPECT_TRUE(sample.isDefined());
    EXPECT_TRUE(sample.isAtomic());
    EXPECT_EQ(sample.getName(), "Sample");
    EXPECT_EQ(sample.getNamespace(), "modtest");

    // The test's identity of Sample and the module's lead to the same Type.
    EXPECT_EQ(&Reflection::getType(extendedTypeOf<modtest::Sample>()), &sample);
    EXPECT_EQ(module.sampleType(), &sample);
    EXPECT_EQ(module.intType(), &Reflection::getType("int"));

    std::set<std::string> expected = builtinQualifiedNames();
    for (const char* name : {"modtest::Sample", "modtest::Sample *", "const modtest::Sample *",
                             "modtest::Sample &", "const modtest::Sample &"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Reflection::getType(name).isDefined());
        expected.insert(name);
    }
    EXPECT_EQ(&Reflection::getType("modtest::Sample *").getPointedType(), &sample);
    EXPECT_EQ(&Reflection::getType("const modtest::Sample &").getReferencedType(), &sample);

    const RegistryState loaded = captureRegistryState();
    EXPECT_EQ(loaded.definedTypes, 98u);
    EXPECT_EQ(loaded.definedNames, expected);
    EXPECT_EQ(loaded.converters, 114);
}

TEST(ModuleBoundary, ValueMadeInTheModuleIsReadInTheTest)
{
    const ClientModule& module = clientModule();
    ASSERT_MODULE_LOADED(module);

    const ModuleValue made(module, module.makeSample(7, "seven"));
    EXPECT_EQ(&(*made).getType(), &Reflection::getType("modtest::Sample"));
    EXPECT_EQ(extract<modtest::Sample>(*made), (modtest::Sample{7, "seven"}));
    EXPECT_EQ(extract<const modtest::Sample&>(*made).label, "seven");
    EXPECT_EQ((*made).toString(), "7 seven");

    // A copy made in the test duplicates the module's object and outlives the
    // Value the module made.
    Value copy;
    {
        const ModuleValue eight(module, module.makeSample(8, "eight"));
        copy = *eight;
        EXPECT_TRUE(copy == *eight);
    }
    EXPECT_EQ(extract<modtest::Sample>(copy), (modtest::Sample{8, "eight"}));
    EXPECT_FALSE(copy == *made);
}

TEST(ModuleBoundary, ValueMadeInTheTestIsReadInTheModule)
{
    const ClientModule& module = clientModule();
    ASSERT_MODULE_LOADED(module);

    const Value made(modtest::Sample{3, "three"});
    modtest::Sample read;
    std::string error;
    ASSERT_TRUE(module.readSample(&made, &read, &error)) << error;
    EXPECT_EQ(read, (modtest::Sample{3, "three"}));

    // A Value created through the registry by name, through the
    // constructor the module attached, and parsed by its reader-writer.
    Value created = Reflection::getType("modtest::Sample").createInstance();
    std::istringstream text("11 eleven");
    created.getType().getReaderWriter()->readText(text, created, nullptr);
    ASSERT_TRUE(module.readSample(&created, &read, &error)) << error;
    EXPECT_EQ(read, (modtest::Sample{11, "eleven"}));
}

TEST(ModuleBoundary, ModuleReportsAValueOfAnotherType)
{
    const ClientModule& module = clientModule();
    ASSERT_MODULE_LOADED(module);

    const Value number(5);
    modtest::Sample read;
    std::string error;
    EXPECT_FALSE(module.readSample(&number, &read, &error));
    // The int 5 is not text that reads as a Sample.
    EXPECT_EQ(error, "cannot convert from type `int' to type `modtest::Sample'");
}

TEST(ModuleBoundary, IntValuesCrossTheBoundaryBothWays)
{
    const ClientModule& module = clientModule();
    ASSERT_MODULE_LOADED(module);

    const ModuleValue fromModule(module, module.makeInt(42));
    EXPECT_EQ(&(*fromModule).getType(), &Reflection::getType("int"));
    EXPECT_EQ(extract<int>(*fromModule), 42);
    EXPECT_EQ(extract<const int&>(*fromModule), 42);
    EXPECT_TRUE(*fromModule == Value(42));

    const Value fromTest(-8);
    int read = 0;
    std::string error;
    ASSERT_TRUE(module.readInt(&fromTest, &read, &error)) << error;
    EXPECT_EQ(read, -8);

    // An int made inside the library itself, by its registered constructor.
    const Value fromLibrary = Reflection::getType("int").createInstance();
    read = -1;
    ASSERT_TRUE(module.readInt(&fromLibrary, &read, &error)) << error;
    EXPECT_EQ(read, 0);
    EXPECT_EQ(extract<int>(fromLibrary), 0);
}
