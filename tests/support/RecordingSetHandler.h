#ifndef VLMKALIDOR_TESTS_RECORDING_SET_HANDLER_H
#define VLMKALIDOR_TESTS_RECORDING_SET_HANDLER_H

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Value.h>

#include <vector>

namespace testsupport {

/// A set handler that records each int value written through it.
class RecordingSetHandler : public vlmKalidor::PropertySetHandler
{
public:
    explicit RecordingSetHandler(std::vector<int>& values) : values(values) {}
    void setValue(vlmKalidor::Value&, const vlmKalidor::Value& value) const override
    {
        values.push_back(vlmKalidor::extract<int>(value));
    }

private:
    std::vector<int>& values;
};

} // namespace testsupport

#endif
