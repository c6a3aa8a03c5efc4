#ifndef VLMKALIDOR_TESTS_LOGGED_H
#define VLMKALIDOR_TESTS_LOGGED_H

// Test objects of every kind a type or the registry owns, each recording its
// label in a DestructionLog when it is destroyed. Keep the log in static
// storage: objects handed to the registry may be destroyed only by the final
// Reflection::uninitialize().

#include "FixtureMethod.h"

#include <vlmKalidor/Comparator.h>
#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Converter.h>
#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

/// The labels of destroyed test objects, in order of destruction.
class DestructionLog
{
public:
    void record(const std::string& label) { entries.push_back(label); }
    const std::vector<std::string>& labels() const { return entries; }
    int count(const std::string& label) const
    {
        return static_cast<int>(std::count(entries.begin(), entries.end(), label));
    }
    void clear() { entries.clear(); }

private:
    std::vector<std::string> entries;
};

/// Records a label when destroyed; the base of every logged object.
class LogEntry
{
public:
    LogEntry(DestructionLog& log, std::string label) : log(&log), label(std::move(label)) {}
    LogEntry(const LogEntry&) = default;
    LogEntry& operator=(const LogEntry&) = default;
    ~LogEntry() { log->record(label); }

    const std::string& getLabel() const { return label; }

private:
    DestructionLog* log;
    std::string label;
};

struct LoggedAttribute : vlmKalidor::CustomAttribute, LogEntry
{
    LoggedAttribute(DestructionLog& log, std::string label) : LogEntry(log, std::move(label)) {}
};

/// A class of its own, for searches that must not match LoggedAttribute.
struct OtherLoggedAttribute : vlmKalidor::CustomAttribute, LogEntry
{
    OtherLoggedAttribute(DestructionLog& log, std::string label) : LogEntry(log, std::move(label)) {}
};

/// Derived from LoggedAttribute: a search for LoggedAttribute skips it.
struct DerivedLoggedAttribute : LoggedAttribute
{
    DerivedLoggedAttribute(DestructionLog& log, std::string label) : LoggedAttribute(log, std::move(label)) {}
};

struct LoggedConstructor : vlmKalidor::ConstructorInfo, LogEntry
{
    LoggedConstructor(const vlmKalidor::Type& declaringType, DestructionLog& log, std::string label)
        : ConstructorInfo(declaringType, vlmKalidor::ParameterList(), "", ""), LogEntry(log, std::move(label))
    {}
    vlmKalidor::Value instantiate(vlmKalidor::ValueList&) const override { return vlmKalidor::Value(); }
};

struct LoggedMethod : fixture::FixtureMethod, LogEntry
{
    LoggedMethod(const vlmKalidor::Type& declaringType, const std::string& name, DestructionLog& log,
                 std::string label)
        : FixtureMethod(name, declaringType, vlmKalidor::Reflection::type_void(),
                        vlmKalidor::ParameterList()),
          LogEntry(log, std::move(label))
    {}
};

struct LoggedProperty : vlmKalidor::PropertyInfo, LogEntry
{
    LoggedProperty(const vlmKalidor::Type& declaringType, const std::string& name, DestructionLog& log,
                   std::string label)
        : PropertyInfo(declaringType, declaringType, name, nullptr, nullptr, "", ""),
          LogEntry(log, std::move(label))
    {}
};

struct LoggedReaderWriter : vlmKalidor::ReaderWriter, LogEntry
{
    LoggedReaderWriter(DestructionLog& log, std::string label) : LogEntry(log, std::move(label)) {}
};

struct LoggedComparator : vlmKalidor::Comparator, LogEntry
{
    LoggedComparator(DestructionLog& log, std::string label) : LogEntry(log, std::move(label)) {}
    bool equals(const vlmKalidor::Value&, const vlmKalidor::Value&) const override { return false; }
    bool lessOrEqual(const vlmKalidor::Value&, const vlmKalidor::Value&) const override { return false; }
};

/// A converter of a chosen kind that hands back a copy of its source.
struct LoggedConverter : vlmKalidor::Converter, LogEntry
{
    LoggedConverter(vlmKalidor::CastType kind, DestructionLog& log, std::string label)
        : LogEntry(log, std::move(label)), kind(kind)
    {}
    vlmKalidor::CastType castType() const override { return kind; }
    vlmKalidor::Value apply(const vlmKalidor::Value& source) const override { return source; }

    vlmKalidor::CastType kind;
};

} // namespace testsupport

#endif
