#include "OwnedInstance.h"

#include <vlmKalidor/registration/InstanceDeleter.h>

namespace inspect {

OwnedInstance::OwnedInstance(const vlmKalidor::Value& instance) : instance(instance) {}

OwnedInstance::~OwnedInstance()
{
    // A pointer to an object of a class that was not registered through the
    // front end cannot be deleted soundly and is left alone (false here); a
    // release that fails cannot be reported from a destructor either.
    try
    {
        static_cast<void>(vlmKalidor::destroyInstance(instance));
    }
    catch (...)
    {}
}

vlmKalidor::Value& OwnedInstance::value()
{
    return instance;
}

} // namespace inspect
