// Lookups of every kind on several threads while types are declared and
// registered: every reader gets the answer it would get on a quiet
// registry, and each identity gets exactly one Type.

#include <vlmKalidor/vlmKalidor.h>

#include "Concurrency.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace vlmKalidor;

namespace concurrent {

struct Shape
{
    virtual ~Shape() = default;
    int sides = 4;
    int getSides() const { return sides; }
};

struct Square : Shape
{
    // Does not use `sides`, so the answer stays 4 * scale whatever a reader writes to that
    // property.
    int area(int scale) const { return 4 * scale; }
};

/// Registered again and again by the loading thread.
template <std::size_t N> struct Loaded : Shape
{
    // The weight tells the instantiations apart: heavier(5) on Loaded<7> gives 12.
    int weight = static_cast<int>(N);
    int heavier(int by) const { return weight + by; }
};

/// Never registered: boxing one declares its type.
template <std::size_t N> struct Unregistered
{
    std::size_t tag = N;
};

/// Never registered either, boxed by the readers of the loading test.
template <std::size_t N> struct Unboxed
{
    std::size_t tag = N;
};

} // namespace concurrent

namespace {

using concurrent::Loaded;
using concurrent::Shape;
using concurrent::Square;

using TypeOfBox = const Type* (*)();

template <template <std::size_t> class Box, std::size_t N> const Type* boxOne()
{
    // Making the Value declares the type if needed. The pointer returned stays good after the
    // Value is gone, since the Type belongs to the registry.
    const Value value(Box<N>{});
    return &value.getType();
}

template <template <std::size_t> class Box, std::size_t... N>
std::array<TypeOfBox, sizeof...(N)> boxers(std::index_sequence<N...>)
{
    // Turns the compile-time N into a table that a loop can index at run time. Building the table
    // boxes nothing, so it declares no type yet.
    return {{&boxOne<Box, N>...}};
}

template <template <std::size_t> class Box, std::size_t... N>
std::array<const Type*, sizeof...(N)> registeredTypes(std::index_sequence<N...>)
{
    return {{&Reflection::getType(extendedTypeOf<Box<N>>())...}};
}

/// What a module of 50 classes registers while it loads.
template <std::size_t N> void registerLoaded()
{
    const ObjectReflector<Loaded<N>> reflector("concurrent::Loaded" + std::to_string(N),
                                               [](ObjectBuilder<Loaded<N>>& r) {
                                                   // The word `template` is required because the type
                                                   // of `r` depends on N.
                                                   r.template base<Shape>();
                                                   r.constructor();
                                                   r.method("heavier", &Loaded<N>::heavier);
                                                   r.property("weight", &Loaded<N>::weight);
                                               });
}

template <std::size_t... N> void loadModule(std::index_sequence<N...>)
{
    (registerLoaded<N>(), ...);
}

constexpr std::size_t loadedCount = 50;

// This object and the next are set up before main, in the order written, so Shape is described
// before Square names it as its base.
const ObjectReflector<Shape> shapeReflector("concurrent::Shape", [](ObjectBuilder<Shape>& r) {
    r.constructor();
    r.method("getSides", &Shape::getSides);
    r.property("sides", &Shape::sides);
});

const ObjectReflector<Square> squareReflector("concurrent::Square", [](ObjectBuilder<Square>& r) {
    r.base<Shape>();
    r.constructor();
    r.method("area", &Square::area);
});

/// One round of every kind of lookup; false when an answer is wrong.
bool lookUpEverything(std::size_t round, const std::array<TypeOfBox, 100>& unboxed)
{
    const Type& squareType = typeOf<Square>();
    bool right = &Reflection::getType("concurrent::Square") == &squareType &&
                 &Reflection::getType("int") == &typeOf<int>() &&
                 &Reflection::getType(extendedTypeOf<Square>()) == &squareType &&
                 &Reflection::getType(extendedTypeOf<Shape*>()) == &typeOf<Shape*>();

    // All readers walk the same table from the start, so several of them may box a type for the
    // first time at once. Boxing twice must give one Type, still undefined.
    const Type* boxed = unboxed[round % unboxed.size()]();
    right = right && !boxed->isDefined() && boxed == unboxed[round % unboxed.size()]();

    right = right && extract<double>(Value(7).convertTo(typeOf<double>())) == 7.0 &&
            extract<std::string>(Value(42).convertTo(typeOf<std::string>())) == "42" &&
            extract<int>(Value(std::string("17")).convertTo(typeOf<int>())) == 17;
    // Local to the call, so the property written below is never shared between threads.
    Square square;
    right = right && extract<Shape*>(Value(&square).convertTo(typeOf<Shape*>())) == &square;

    Value instance(&square);
    ValueList scale{Value(3)};
    ValueList none;
    // `area` is Square's own, 4 * 3 = 12, and `getSides` is inherited. The latter must run before
    // the property is set, while `sides` is still 4.
    right = right && extract<int>(squareType.invokeMethod("area", instance, scale, true)) == 12 &&
            extract<int>(squareType.invokeMethod("getSides", instance, none, true)) == 4;

    const PropertyInfo* sides = squareType.getProperty("sides", typeOf<int>(), ParameterList(), true);
    // Leaves early, since the pointer is used below.
    if (sides == nullptr)
        return false;
    // The value changes with the round, so round 17 writes 7 and must read 7 back through the
    // inherited property.
    sides->setValue(instance, Value(static_cast<int>(round % 10)));
    return right && extract<int>(sides->getValue(instance)) == static_cast<int>(round % 10);
}

} // namespace

TEST(ConcurrentRegistration, BoxingUnregisteredTypesOnEightThreadsDeclaresEachOnce)
{
    constexpr std::size_t typeCount = 200;
    constexpr std::size_t threadCount = 8;
    const auto box = boxers<concurrent::Unregistered>(std::make_index_sequence<typeCount>());
    // Taken before any thread boxes, as the baseline for the count of new types.
    const std::size_t typesBefore = Reflection::getTypes().size();

    // Sized in advance with one row per thread, so the threads write without a lock.
    std::vector<std::array<const Type*, typeCount>> seen(threadCount);
    testsupport::onThreadsAtOnce(threadCount, [&](std::size_t t) {
        // Each thread starts elsewhere, so that declarations collide.
        for (std::size_t i = 0; i < typeCount; ++i)
        {
            // With 200 types and 8 threads the starts are 25 apart: thread 3 begins at 75, runs to
            // 199 and wraps round to 0.
            const std::size_t n = (i + t * typeCount / threadCount) % typeCount;
            seen[t][n] = box[n]();
        }
    });

    // An identity declared twice would push the count above 200 more, a lost one would leave it
    // below.
    EXPECT_EQ(Reflection::getTypes().size(), typesBefore + typeCount);
    const auto registered = registeredTypes<concurrent::Unregistered>(std::make_index_sequence<typeCount>());
    for (std::size_t n = 0; n < typeCount; ++n)
    {
        EXPECT_FALSE(registered[n]->isDefined()) << n;
        for (std::size_t t = 0; t < threadCount; ++t)
            EXPECT_EQ(seen[t][n], registered[n]) << "thread " << t << ", type " << n;
    }
}

TEST(ConcurrentRegistration, LookupsOfEveryKindWhileAModuleRegistersItsTypes)
{
    constexpr int loads = 10;
    constexpr int readerCount = 4;
    const auto unboxed = boxers<concurrent::Unboxed>(std::make_index_sequence<100>());
    // Compared with the later count and not with zero, so failures from before this test do not
    // matter.
    const std::size_t failuresBefore = Reflection::getRegistrationFailures().size();
    // A pass on the quiet registry first, so that a wrong answer further on points to the loading.
    ASSERT_TRUE(lookUpEverything(0, unboxed));

    std::atomic<bool> loading{true};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < readerCount; ++r)
    {
        readers.emplace_back([&] {
            std::size_t round = 0;
            // At least a few rounds each, however fast the loads are.
            while (loading.load(std::memory_order_acquire) || round < 20)
            {
                if (!lookUpEverything(round++, unboxed))
                    wrong.fetch_add(1);
                // Lets the loader on where threads take turns (valgrind).
                std::this_thread::yield();
            }
        });
    }
    std::thread loader([&] {
        // Every load describes the same 50 types again, so after the first one the readers meet
        // types being replaced and not only added.
        for (int load = 0; load < loads; ++load)
            loadModule(std::make_index_sequence<loadedCount>());
        // Stored after the last load; the readers' acquire load pairs with this release.
        loading.store(false, std::memory_order_release);
    });
    loader.join();
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(Reflection::getRegistrationFailures().size(), failuresBefore);
    // Ten registrations later the name must still lead to the one Type that typeOf gives, with its
    // base and method in place: 7 + 5 = 12.
    const Type& seventh = Reflection::getType("concurrent::Loaded7");
    EXPECT_EQ(&seventh, &typeOf<Loaded<7>>());
    EXPECT_TRUE(seventh.isSubclassOf(typeOf<Shape>()));
    Loaded<7> loaded;
    Value instance(&loaded);
    ValueList by{Value(5)};
    EXPECT_EQ(extract<int>(seventh.invokeMethod("heavier", instance, by, true)), 12);
}
