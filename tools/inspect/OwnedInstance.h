#ifndef KALIDOR_INSPECT_OWNEDINSTANCE_H
#define KALIDOR_INSPECT_OWNEDINSTANCE_H

#include <vlmKalidor/Value.h>

namespace inspect {

/// An instance that reflection created for the tool. For a class held by
/// pointer the object is deleted when this goes, through the registration
/// front end's deleter, as the class that it is.
class OwnedInstance
{
public:
    explicit OwnedInstance(const vlmKalidor::Value& instance);
    ~OwnedInstance();

    OwnedInstance(const OwnedInstance&) = delete;
    OwnedInstance& operator=(const OwnedInstance&) = delete;

    vlmKalidor::Value& value();

private:
    vlmKalidor::Value instance;
};

} // namespace inspect

#endif
