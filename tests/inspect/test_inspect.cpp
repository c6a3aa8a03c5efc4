// kalidor-inspect run as a user runs it, as a separate process on the
// geometry module: outputs, error messages and exit statuses. The tool is
// the one built here, or the one KALIDOR_INSPECT names (the installed copy).

#include "Colour.h"
#include "Subprocess.h"

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/ExtendedTypeInfo.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Module paths fixed at compile time by macros.
const std::string geometryModule = KALIDOR_GEOMETRY_MODULE;
const std::string brokenModule = KALIDOR_BROKEN_MODULE;
const std::string failingModule = KALIDOR_FAILING_MODULE;

// Path of the tool under test. A KALIDOR_INSPECT that is set but empty counts as unset, so the
// built tool is run instead of an empty path.
std::string inspector()
{
    const char* installed = std::getenv("KALIDOR_INSPECT");
    return installed != nullptr && *installed != '\0' ? installed : KALIDOR_INSPECT_PATH;
}

/// The tool with the geometry module loaded.
Outcome inspect(const Words& words)
{
    // The geometry module goes first, so that a test's own words may begin with further options
    // such as --json, --with or a second --load.
    Words arguments{"--load", geometryModule};
    arguments.insert(arguments.end(), words.begin(), words.end());
    return runProcess(inspector(), arguments);
}

// The whole standard error expected for a failure reported as text: the tool's prefix, the message
// and a newline. Hint lines are appended by the tests that expect them.
std::string error(const std::string& message)
{
    return "kalidor-inspect: " + message + "\n";
}

// What a wrongly formed command line prints: the error plus a pointer to the help. In the tables
// below it goes with exit status 2, where a plain error goes with 1.
std::string usageError(const std::string& message)
{
    return error(message) + "Try 'kalidor-inspect --help'.\n";
}

// Takes the expected text from the library's own exception, so these rows follow its wording and
// its spelling of type names. The row that sets a radius to `abc' spells the message out instead,
// and so pins how std::string is written. It is called while the tables below are initialised,
// before any test runs.
std::string conversionMessage(const vlmKalidor::ExtendedTypeInfo& from,
                              const vlmKalidor::ExtendedTypeInfo& to)
{
    return vlmKalidor::TypeConversionException(from, to).getMessage();
}

// One row of the tables below: the words after `--load' and the geometry module, and the exact
// result. Both streams are compared whole, so an unexpected extra line fails the row.
struct Case
{
    const char* title;
    Words words;
    int status;
    std::string out;
    std::string err;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing row would be shown as raw bytes instead of its title.
void PrintTo(const Case& c, std::ostream* stream)
{
    *stream << c.title;
}

// Holds no state; it only ties the rows of both tables to the one test body below.
class InspectCase : public testing::TestWithParam<Case>
{};

// Uses EXPECT and not ASSERT, so that a wrong status does not hide the output and the error text
// that explain it.
TEST_P(InspectCase, PrintsAndExitsAsExpected)
{
    const Case& expected = GetParam();
    const Outcome outcome = inspect(expected.words);
    EXPECT_EQ(outcome.status, expected.status);
    EXPECT_EQ(outcome.out, expected.out);
    EXPECT_EQ(outcome.err, expected.err);
}

// Each row runs in its own process, so a `set' never affects a later row. Two rows expect status
// 1: they show that `-1' and a `--json' after `--' are taken as operands, which is proved by the
// error coming from the property and not from option parsing. The numbers follow from the
// geometry: the polygon has area 4 * 3 / 2 = 6, the default point lies 5 from (3, 4), and the line
// from (0, 0) to (4, 0) lies 3 from (1, 3).
const Case successes[] = {
    {"a value class prints as text", {"new", "geo::Point", "1", "2"}, 0, "(1, 2)\n", ""},
    {"a class held by pointer prints its readable properties",
     {"new", "geo::Circle", "2"},
     0,
     "geo::Circle\n  radius = 2\n  colour = Black\n  area = 12.566370614359172\n  name = circle\n",
     ""},
    {"text arguments convert to points",
     {"new", "geo::Polygon", "(0, 0)", "(4, 0)", "(0, 3)"},
     0,
     "geo::Polygon\n  vertices = [(0, 0), (4, 0), (0, 3)]\n  colour = Black\n  area = 6\n  name = polygon\n",
     ""},
    {"missing arguments take the defaults",
     {"new", "geo::Rectangle", "3"},
     0,
     "geo::Rectangle\n  width = 3\n  height = 1\n  colour = Black\n  area = 3\n  name = rectangle\n",
     ""},
    {"a method with an argument", {"call", "geo::Point", "distanceTo", "(3, 4)"}, 0, "5\n", ""},
    {"a static method", {"call", "geo::Point", "polar", "2", "0"}, 0, "(2, 0)\n", ""},
    {"an inherited virtual method", {"call", "geo::Square", "area"}, 0, "1\n", ""},
    {"a void method prints nothing", {"call", "geo::Circle", "scale", "2"}, 0, "", ""},
    {"a property", {"get", "geo::Scene", "count"}, 0, "0\n", ""},
    {"an empty array property", {"get", "geo::Polygon", "vertices"}, 0, "[]\n", ""},
    {"a map property without key gives every entry",
     {"get", "geo::Scene", "landmarks"},
     0,
     "origin = (0, 0)\n",
     ""},
    {"a map entry read by key", {"get", "geo::Scene", "landmarks", "origin"}, 0, "(0, 0)\n", ""},
    {"a map entry written by key",
     {"set", "geo::Scene", "landmarks", "harbour", "(3, 4)"},
     0,
     "(3, 4)\n",
     ""},
    {"a disengaged optional prints nothing", {"get", "geo::Scene", "background"}, 0, "", ""},
    {"an optional engaged from text", {"set", "geo::Scene", "background", "Green"}, 0, "Green\n", ""},
    {"a scene prints its containers",
     {"new", "geo::Scene"},
     0,
     "geo::Scene\n  count = 0\n  shapes = []\n  background = (none)\n",
     ""},
    {"an enumeration property set from its label", {"set", "geo::Circle", "colour", "Blue"}, 0, "Blue\n", ""},
    {"a setter overridden in a derived class", {"set", "geo::Square", "width", "3"}, 0, "3\n", ""},
    {"a negative number is an operand, not an option",
     {"set", "geo::Rectangle", "height", "-1"},
     1,
     "",
     error("a rectangle's height cannot be negative")},
    {"after -- an option's name is an operand",
     {"set", "geo::Circle", "colour", "--", "--json"},
     1,
     "",
     error(conversionMessage(vlmKalidor::extendedTypeOf<std::string>(),
                             vlmKalidor::extendedTypeOf<geo::Colour>()))},
    {"the glob filters the list",
     {"list", "geo::S*"},
     0,
     "geo::Scene     class        geo\n"
     "geo::Scene &   reference    geo\n"
     "geo::Scene *   pointer      geo\n"
     "geo::Shape     abstract     geo\n"
     "geo::Shape &   reference    geo\n"
     "geo::Shape *   pointer      geo\n"
     "geo::Square    class        geo\n"
     "geo::Square &  reference    geo\n"
     "geo::Square *  pointer      geo\n",
     ""},
    {"a type without namespace", {"list", "int"}, 0, "int  atomic\n", ""},
    {"a method on an instance made from --with arguments",
     {"--with", "(0, 0)", "--with", "(4, 0)", "call", "geo::Line", "distanceTo", "(1, 3)"},
     0,
     "3\n",
     ""},
    {"a property of an instance made from --with arguments, given after the command",
     {"get", "geo::Line", "b", "--with=(0, 0)", "--with=(4, 0)"},
     0,
     "(4, 0)\n",
     ""},
    {"--with picks the best constructor, defaults included",
     {"--with", "3", "get", "geo::Rectangle", "area"},
     0,
     "3\n",
     ""},
    {"a write to an instance made from --with arguments",
     {"--with", "2", "set", "geo::Circle", "colour", "Green"},
     0,
     "Green\n",
     ""},
};

// GoogleTest numbers the rows by position, as in Succeeds/InspectCase.PrintsAndExitsAsExpected/0,
// so inserting a row renumbers those after it. The title identifies a row in a failure message.
INSTANTIATE_TEST_SUITE_P(Succeeds, InspectCase, testing::ValuesIn(successes));

// Status 1 means that the command was understood but could not be carried out, including
// exceptions thrown by the registered code; status 2 means that the command line itself was wrong.
// Nothing may reach standard output in either case. A suggestion follows only for a close name:
// `geo::Circel' gets one, `geo::Hexagon' does not. For `geo::Square&' the order fits the number of
// single-character edits: 1 to `geo::Square', 1 to `geo::Square &' and 2 to `geo::Square *'.
const Case failures[] = {
    {"an unknown type", {"show", "geo::Hexagon"}, 1, "", error("type `geo::Hexagon' not found")},
    {"an unknown method",
     {"call", "geo::Circle", "nope"},
     1,
     "",
     error("could not find a suitable method of name `nope' in class `Circle'")},
    {"an argument that does not convert to any constructor",
     {"new", "geo::Circle", "abc"},
     1,
     "",
     error("could not find a suitable constructor in type `geo::Circle'")},
    {"a value that does not convert names std::string as people write it",
     {"set", "geo::Circle", "radius", "abc"},
     1,
     "",
     error("cannot convert from type `std::string' to type `double'")},
    {"an index that does not convert",
     {"get", "geo::Polygon", "vertices", "first"},
     1,
     "",
     error(conversionMessage(vlmKalidor::extendedTypeOf<std::string>(), vlmKalidor::extendedTypeOf<int>()))},
    {"an abstract type cannot be created",
     {"new", "geo::Shape"},
     1,
     "",
     error("cannot create instances of abstract type `geo::Shape'")},
    {"an abstract type has no default instance",
     {"call", "geo::Shape", "area"},
     1,
     "",
     error("cannot create instances of abstract type `geo::Shape'")},
    {"too few constructor arguments",
     {"new", "geo::Polygon", "(0, 0)", "(1, 0)"},
     1,
     "",
     error("could not find a suitable constructor in type `geo::Polygon'")},
    {"too few method arguments",
     {"call", "geo::Scene", "addRectangle", "2"},
     1,
     "",
     error("could not find a suitable method of name `addRectangle' in class `Scene'")},
    {"too many method arguments",
     {"call", "geo::Circle", "perimeter", "1"},
     1,
     "",
     error("could not find a suitable method of name `perimeter' in class `Circle'")},
    {"an index out of range in the registered code",
     {"get", "geo::Scene", "shape", "0"},
     1,
     "",
     error("the scene has no shape at index 0 (it holds 0)")},
    {"a position out of range in an array property",
     {"get", "geo::Polygon", "vertices", "3"},
     1,
     "",
     error("array property `geo::Polygon::vertices' has no item at position 3 (size 0)")},
    {"an unknown property",
     {"get", "geo::Circle", "diameter"},
     1,
     "",
     error("could not find a property of name `diameter' in type `geo::Circle'")},
    {"an index for a simple property",
     {"get", "geo::Circle", "radius", "0"},
     1,
     "",
     error("property `radius' of type `geo::Circle' takes no index")},
    {"an indexed property without its index",
     {"get", "geo::Scene", "shape"},
     1,
     "",
     error("property `shape' of type `geo::Scene' takes 1 index, 0 given")},
    {"a map entry that is missing",
     {"get", "geo::Scene", "landmarks", "harbour"},
     1,
     "",
     error("indexed property `geo::Scene::landmarks' has no entry for key `harbour'")},
    {"an array property of owned shapes is not written",
     {"set", "geo::Scene", "shapes", "0", "x"},
     1,
     "",
     error("value for property `geo::Scene::shapes' cannot be set with array index")},
    {"a read-only property",
     {"set", "geo::Scene", "count", "3"},
     1,
     "",
     error("value for property `geo::Scene::count' cannot be set")},
    {"an unknown command", {"draw", "geo::Circle"}, 2, "", usageError("unknown command `draw'")},
    {"no command", {}, 2, "", usageError("no command given")},
    {"an unknown option", {"-v", "list"}, 2, "", usageError("unknown option `-v'")},
    {"show without a type", {"show"}, 2, "", usageError("missing operand: show TYPE")},
    {"call without a method",
     {"call", "geo::Circle"},
     2,
     "",
     usageError("missing operand: call TYPE METHOD [ARG]...")},
    {"set without a value",
     {"set", "geo::Circle", "radius"},
     2,
     "",
     usageError("missing operand: set TYPE PROPERTY [INDEX]... VALUE")},
    {"show with two types", {"show", "int", "char"}, 2, "", usageError("too many operands: show TYPE")},
    {"a misspelt type",
     {"show", "geo::Circel"},
     1,
     "",
     error("type `geo::Circel' not found") + "did you mean `geo::Circle'?\n"},
    {"a type by its name without namespace, in another case",
     {"new", "circle"},
     1,
     "",
     error("type `circle' not found") + "did you mean `geo::Circle'?\n"},
    {"several close type names, closest first",
     {"show", "geo::Square&"},
     1,
     "",
     error("type `geo::Square&' not found") +
         "did you mean `geo::Square', `geo::Square &' or `geo::Square *'?\n"},
    {"a misspelt method, told before the default instance is made",
     {"call", "geo::Shape", "aera"},
     1,
     "",
     error("could not find a suitable method of name `aera' in class `Shape'") + "did you mean `area'?\n"},
    {"a misspelt property, two letters swapped",
     {"get", "geo::Circle", "raduis"},
     1,
     "",
     error("could not find a property of name `raduis' in type `geo::Circle'") + "did you mean `radius'?\n"},
    {"a class without a default constructor needs --with",
     {"call", "geo::Line", "distanceTo", "(1, 3)"},
     1,
     "",
     error("could not find a suitable constructor in type `geo::Line'") +
         "give the arguments of one of its constructors with --with ARG; `show geo::Line' lists them\n"},
    {"--with arguments that fit no constructor",
     {"--with", "(0, 0)", "get", "geo::Line", "a"},
     1,
     "",
     error("could not find a suitable constructor in type `geo::Line'")},
    {"a constructor failing in the registered code",
     {"--with", "(1, 1)", "--with", "(1, 1)", "get", "geo::Line", "a"},
     1,
     "",
     error("a line needs two different points")},
    {"a static method takes no --with",
     {"--with", "1", "call", "geo::Point", "polar", "2", "0"},
     1,
     "",
     error("method `polar' of type `geo::Point' is static and takes no instance: leave out --with")},
    {"--with on a command without instance",
     {"--with", "1", "new", "geo::Circle"},
     2,
     "",
     usageError("option `--with' goes with call, get and set, not with new")},
    {"--from with another command",
     {"get", "geo::Circle", "radius", "--from", "circle.json"},
     2,
     "",
     usageError("option `--from' goes with new, not with get")},
    {"--from twice",
     {"new", "geo::Circle", "--from", "a.json", "--from=b.json"},
     2,
     "",
     usageError("option `--from' is given once")},
    {"--from with constructor arguments",
     {"new", "geo::Circle", "2", "--from", "circle.json"},
     2,
     "",
     usageError("too many operands: new TYPE --from FILE takes no constructor arguments")},
    {"--from without a file",
     {"new", "geo::Circle", "--from"},
     2,
     "",
     usageError("option `--from' needs a JSON file")},
    {"--with without its argument",
     {"get", "geo::Circle", "radius", "--with"},
     2,
     "",
     usageError("option `--with' needs a constructor argument")},
};

INSTANTIATE_TEST_SUITE_P(Fails, InspectCase, testing::ValuesIn(failures));

// Calls runProcess directly, because inspect() would load the geometry module first.
TEST(Inspect, MissingModuleIsNamedWithTheLoadersReason)
{
    const std::string missing = geometryModule + ".missing";
    const Outcome outcome = runProcess(inspector(), {"--load", missing, "list"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // rfind with position 0 tests for a prefix: it gives 0 when the text starts with it and npos
    // otherwise. Only the start is fixed here, since the loader words the rest.
    EXPECT_EQ(outcome.err.rfind("kalidor-inspect: cannot load module `" + missing + "': ", 0), 0u)
        << outcome.err;
    EXPECT_NE(outcome.err.find("No such file or directory"), std::string::npos) << outcome.err;
}

// A regular file gets past the check for the kind of file, so the refusal has to come from the
// loader.
TEST(Inspect, FileThatIsNoModuleIsRefused)
{
    const std::string file = testing::TempDir() + "kalidor-inspect-not-a-module.so";
    // The text has 81 bytes, more than the 64 of a 64-bit ELF header; for a shorter file glibc
    // would say that it is too short instead. The temporary stream is closed at the end of the
    // statement, so the text is on disk before the tool starts.
    std::ofstream(file)
        << "This text file is long enough for the loader to read a whole ELF header from it.\n";
    const Outcome outcome = runProcess(inspector(), {"--load", file, "list"});
    std::remove(file.c_str());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err.rfind("kalidor-inspect: cannot load module `" + file + "': ", 0), 0u)
        << outcome.err;
    EXPECT_NE(outcome.err.find("invalid ELF header"), std::string::npos) << outcome.err;
}

// Depends on symbols being resolved at load time. With lazy binding the module would load, and the
// undefined function would show only when called.
TEST(Inspect, ModuleWithUnresolvedSymbolIsRefusedWhenLoaded)
{
    const Outcome outcome = runProcess(inspector(), {"--load", brokenModule, "list"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err.rfind("kalidor-inspect: cannot load module `" + brokenModule + "': ", 0), 0u)
        << outcome.err;
    // The match stops before the symbol's name, which is a C++ function's and so appears mangled.
    EXPECT_NE(outcome.err.find("undefined symbol: "), std::string::npos) << outcome.err;
}

// The module itself loads, but one of its registrations is refused. The command must then not run
// at all, which the empty standard output shows, and the report names the module, the type and the
// member.
TEST(Inspect, ModuleWhoseRegistrationFailsIsReportedAndNotInspected)
{
    const Outcome outcome = runProcess(inspector(), {"--load", failingModule, "list"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, error("module `" + failingModule +
                                 "' failed to register types:\n  `failing::Broken': registration of "
                                 "`failing::Broken::poke': 2 parameter names given for 0 parameters"));
}

// Covers a FIFO, a directory and a device. The check has to come before the file is opened:
// opening a FIFO for reading waits for a writer, and as runProcess has no time limit, the suite
// would hang with the tool.
TEST(Inspect, OnlyRegularFilesAreLoaded)
{
    const std::string fifo = testing::TempDir() + "kalidor-inspect-fifo.so";
    // Clears what an interrupted run may have left, since mkfifo fails when the name exists.
    std::remove(fifo.c_str());
    // Must be an ASSERT: without the FIFO the loop would test a path that does not exist and
    // report a misleading message.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string directory = testing::TempDir();
    // Each would block the loader for ever or make it read what is no module.
    for (const std::string& file : {fifo, directory, std::string("/dev/zero")})
    {
        // Adds the path to each failure, as the three files share the same checks.
        SCOPED_TRACE(file);
        const Outcome outcome = runProcess(inspector(), {"--load", file, "list"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, error("cannot load module `" + file + "': not a regular file"));
    }
    std::remove(fifo.c_str());
}

// inspect() already loads the module, so the words here load it a second time. A type registered
// twice would either be an error or show in the list.
TEST(Inspect, LoadingAModuleTwiceRegistersItOnce)
{
    const Outcome outcome = inspect({"--load", geometryModule, "list", "geo::Circle"});
    EXPECT_EQ(outcome.status, 0);
    // The name column is two wider than the longest name listed: here 11 + 2, and 13 + 2 in the
    // `geo::S*' row above, where `geo::Square &' is the longest.
    EXPECT_EQ(outcome.out, "geo::Circle  class        geo\n");
}

// The exact text also shows that no suggestion is made: with no geo type registered, nothing close
// to the name is known.
TEST(Inspect, WithoutModulesOnlyTheBuiltInTypesAreKnown)
{
    const Outcome outcome = runProcess(inspector(), {"show", "geo::Circle"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, error("type `geo::Circle' not found"));
}

// Looks up one type or more of each kind it expects; others in the list are ignored. A value class
// such as geo::Point counts as atomic, while geo::Circle, held by pointer, is a class.
TEST(Inspect, ListGivesEveryKind)
{
    const Outcome outcome = inspect({"--json", "list"});
    // Stops here on failure, because parsing an empty output would throw and hide the tool's own
    // error text.
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::map<std::string, std::string> kinds;
    for (const auto& type : nlohmann::json::parse(outcome.out))
        kinds[type.at("name")] = type.at("kind");
    // at() throws for a name that is not listed, so an absent type fails the test and is not taken
    // for an empty kind.
    EXPECT_EQ(kinds.at("geo::Circle"), "class");
    EXPECT_EQ(kinds.at("geo::Shape"), "abstract");
    EXPECT_EQ(kinds.at("geo::Colour"), "enumeration");
    EXPECT_EQ(kinds.at("geo::Point"), "atomic");
    EXPECT_EQ(kinds.at("const geo::Circle *"), "pointer");
    EXPECT_EQ(kinds.at("const geo::Circle &"), "reference");
    EXPECT_EQ(kinds.at("std::string"), "atomic");
    EXPECT_EQ(kinds.at("std::map<std::string, geo::Point>"), "associative");
    EXPECT_EQ(kinds.at("std::vector<geo::Point>"), "sequence");
    EXPECT_EQ(kinds.at("std::shared_ptr<geo::Shape>"), "smart pointer");
}

// Square is two levels below Shape, so its listing mixes its own members with those from Rectangle
// and from Shape.
TEST(Inspect, ShowDescribesMembersAndTheirOrigin)
{
    const Outcome outcome = inspect({"show", "geo::Square"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Each text only has to occur somewhere, in whatever order. The newline at the end matters:
    // `side' would not match if an origin such as `from geo::Rectangle' followed its accessors.
    for (const char* line : {"geo::Square\n", "  kind:        class\n", "  bases:       geo::Rectangle\n",
                             "  geo::Square(double side = 1)\n", "  side: double  (simple; get, set)\n",
                             "  width: double  (simple; get, set; from geo::Rectangle)\n",
                             "  colour: geo::Colour  (simple; get, set; from geo::Shape)\n",
                             "  virtual double area() const  (from geo::Rectangle; overrides geo::Shape)\n"
                             "      The area enclosed.\n",
                             "  virtual std::string name() const = 0  (from geo::Shape)\n"})
        EXPECT_NE(outcome.out.find(line), std::string::npos) << line << "in:\n" << outcome.out;
    // The override stands for the method it overrides.
    EXPECT_EQ(outcome.out.find("area() const = 0"), std::string::npos) << outcome.out;
}

// An override names the class whose method it replaces; a method that replaces nothing has an
// empty array and not an absent key, on which at() would throw.
TEST(Inspect, JsonNamesWhatAMethodOverrides)
{
    const Outcome outcome = inspect({"--json", "show", "geo::Circle"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json described = nlohmann::json::parse(outcome.out);
    std::map<std::string, nlohmann::json> overrides;
    for (const auto& method : described.at("methods"))
        overrides[method.at("name")] = method.at("overrides");
    // The map is keyed by name, so this counts distinct names: overloads of one method would fall
    // together.
    EXPECT_EQ(overrides.size(), 4u);
    EXPECT_EQ(overrides.at("area"), nlohmann::json::array({"geo::Shape"}));
    EXPECT_EQ(overrides.at("name"), nlohmann::json::array());
    EXPECT_EQ(overrides.at("scale"), nlohmann::json::array());
}

// With --json an error is a JSON object on standard error, without the tool's prefix. The hint is
// the sentence for people, and didYouMean holds the bare names for programs.
TEST(Inspect, JsonErrorsCarryTheClosestNames)
{
    const Outcome outcome = inspect({"--json", "get", "geo::Rectangle", "heigth"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // Parsed values are compared, so key order and spacing do not matter, but an extra key would
    // fail. The braces around the single `height' make an array of one. The outer parentheses keep
    // the macro from splitting the initialiser at its commas.
    EXPECT_EQ(
        nlohmann::json::parse(outcome.err),
        (nlohmann::json{{"error", "could not find a property of name `heigth' in type `geo::Rectangle'"},
                        {"hint", "did you mean `height'?"},
                        {"didYouMean", {"height"}}}));
}

TEST(Inspect, ShowDescribesEnumerationsAndIndexedProperties)
{
    const Outcome colour = inspect({"show", "geo::Colour"});
    // Searched as one block, so the labels must follow one another in this order, each after its
    // number.
    EXPECT_NE(colour.out.find("labels:\n  0 Black\n  1 Red\n  2 Green\n  3 Blue\n"), std::string::npos)
        << colour.out;

    const Outcome scene = inspect({"--json", "show", "geo::Scene"});
    ASSERT_EQ(scene.status, 0) << scene.err;
    const nlohmann::json described = nlohmann::json::parse(scene.out);
    // Found by position, so a change in the order of Scene's properties breaks the checks below;
    // the name is checked first to make that plain.
    const nlohmann::json& shape = described.at("properties").at(1);
    EXPECT_EQ(shape.at("name"), "shape");
    EXPECT_EQ(shape.at("kind"), "indexed");
    EXPECT_EQ(shape.at("type"), "const geo::Shape *");
    EXPECT_EQ(shape.at("indices").at(0).at("type"), "int");
    // Equality also shows that there is no `set' accessor: a shape can be read and removed by
    // index, but not replaced.
    EXPECT_EQ(shape.at("accessors"), (nlohmann::json{{"get", "get_shape"}, {"remove", "remove_shape"}}));
    EXPECT_EQ(shape.at("brief"), "The shape at an index, counted from 0.");
}

// Compares the text itself, which fixes the indentation, the key order and the form of numbers. It
// differs from the plain output: a circle's radius comes last and not first, doubles keep their
// `.0', and a disengaged optional gives null where plain text prints nothing.
TEST(Inspect, JsonPrintsValuesAsTheJsonComponentWritesThem)
{
    const struct
    {
        Words words;
        const char* out;
    } cases[] = {
        {{"new", "geo::Circle", "2"},
         "{\n  \"colour\": \"Black\",\n  \"area\": 12.566370614359172,\n  \"name\": \"circle\",\n"
         "  \"radius\": 2.0\n}\n"},
        {{"get", "geo::Rectangle", "width"}, "1.0\n"},
        {{"get", "geo::Scene", "shapes"}, "[]\n"},
        {{"get", "geo::Scene", "landmarks"}, "{\n  \"origin\": {\n    \"x\": 0.0,\n    \"y\": 0.0\n  }\n}\n"},
        {{"get", "geo::Scene", "background"}, "null\n"},
        {{"call", "geo::Point", "polar", "2", "0"}, "{\n  \"x\": 2.0,\n  \"y\": 0.0\n}\n"},
    };
    for (const auto& c : cases)
    {
        Words words{"--json"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const Outcome outcome = inspect(words);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        // The first and last words tell which row failed.
        EXPECT_EQ(outcome.out, c.out) << c.words.front() << ' ' << c.words.back();
    }
}

// Follows one document through the tool: read from a file and printed as text, then printed as
// JSON and read again, and last the files that must be refused.
TEST(Inspect, NewReadsAnInstanceFromAJsonFile)
{
    // Named after the process, so that runs of the suite side by side do not share the files.
    const std::string directory = testing::TempDir();
    // Returns the path, so that a call can stand directly among the arguments or in a table row.
    // The stream is a temporary and closes before the path is returned, so the tool finds the
    // complete text.
    const auto write = [&](const std::string& name, const std::string& text) {
        const std::string file = directory + "/" + std::to_string(getpid()) + "-" + name;
        std::ofstream(file) << text;
        return file;
    };
    // The `@type' key selects the class to create, which an item of `shapes' needs because
    // geo::Shape is abstract.
    const std::string scene = write("inspect-scene.json", R"({"shapes":[{"@type":"geo::Circle","radius":2}],)"
                                                          R"("landmarks":{"harbour":{"x":3,"y":4}},)"
                                                          R"("background":"Blue"})");
    const Outcome text = inspect({"new", "geo::Scene", "--from", scene});
    EXPECT_EQ(text.status, 0) << text.err;
    // The count of 1 is not in the file: it follows from the one shape read. The area is pi * 2 *
    // 2. The landmarks do not appear in this form, so they are checked in the JSON below.
    EXPECT_EQ(text.out, "geo::Scene\n  count = 1\n  shapes:\n    shapes[0] = geo::Circle\n      radius = 2\n"
                        "      colour = Black\n      area = 12.566370614359172\n      name = circle\n"
                        "  background = Blue\n");

    // What the tool prints with --json reads back to the same document.
    const Outcome json = inspect({"--json", "new", "geo::Scene", "--from", scene});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json printed = nlohmann::json::parse(json.out);
    EXPECT_EQ(printed.at("shapes").at(0).at("@type"), "geo::Circle");
    // JSON numbers compare by value, so this holds whether the tool prints 3 or 3.0.
    EXPECT_EQ(printed.at("landmarks").at("harbour"), (nlohmann::json{{"x", 3.0}, {"y", 4.0}}));
    const Outcome again =
        inspect({"--json", "new", "geo::Scene", "--from", write("inspect-again.json", json.out)});
    // Comparing the text and not the parsed values also requires the same key order and number
    // format after the second reading.
    EXPECT_EQ(again.out, json.out) << again.err;

    // Hides the table of Case rows that has the same name. An error inside the document starts
    // with the path to the value: /shapes/0/radius is the radius of the first shape. The second
    // file gives no `@type', so the abstract geo::Shape itself would have to be created. The third
    // path is never written.
    const struct
    {
        std::string file;
        std::string err;
    } failures[] = {
        {write("inspect-bad.json", R"({"shapes":[{"@type":"geo::Circle","radius":"x"}]})"),
         error("/shapes/0/radius: cannot convert from type `std::string' to type `double'")},
        {write("inspect-abstract.json", R"({"shapes":[{}]})"),
         error("/shapes/0: cannot create instances of abstract type `geo::Shape'")},
        {directory + "/inspect-absent.json",
         error("cannot read the JSON file `" + directory + "/inspect-absent.json'")},
    };
    for (const auto& failure : failures)
    {
        const Outcome outcome = inspect({"new", "geo::Scene", "--from", failure.file});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, failure.err);
    }
}

TEST(Inspect, JsonReportsErrorsAsJson)
{
    const Outcome outcome = inspect({"--json", "new", "geo::Shape"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // The object holds `error' alone: with nothing to suggest, `hint' and `didYouMean' are left
    // out and not given empty.
    EXPECT_EQ(nlohmann::json::parse(outcome.err),
              (nlohmann::json{{"error", "cannot create instances of abstract type `geo::Shape'"}}));
}

// Help that was asked for is a success: it goes to standard output with status 0, and needs
// neither a command nor a module.
TEST(Inspect, HelpDescribesTheCommands)
{
    const Outcome outcome = runProcess(inspector(), {"--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.rfind("Usage: kalidor-inspect [--json] [--load MODULE]... [--with ARG]... [--from "
                                "FILE] COMMAND [OPERAND]...\n",
                                0),
              0u);
    // The two leading spaces and the one after the word match an indented entry of the help, and
    // not the same word within a sentence.
    for (const char* command :
         {"  list ", "  show ", "  new ", "  call ", "  get ", "  set ", "  --with ARG ", "  --from FILE "})
        EXPECT_NE(outcome.out.find(command), std::string::npos) << command;
}

} // namespace
