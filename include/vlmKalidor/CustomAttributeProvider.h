#ifndef VLMKALIDOR_CUSTOMATTRIBUTEPROVIDER_H
#define VLMKALIDOR_CUSTOMATTRIBUTEPROVIDER_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace vlmKalidor {

/// Base class of every attribute. Attributes are told apart by their most
/// derived class.
class VLMKALIDOR_API CustomAttribute
{
public:
    virtual ~CustomAttribute();
};

/// Carries the custom attributes of a descriptor (types, constructors,
/// methods, properties) and finds them, optionally along inheritance.
///
/// The provider owns its attributes. Copies share the very same attribute
/// objects; each attribute is deleted once, when its last holder goes.
class VLMKALIDOR_API CustomAttributeProvider
{
public:
    using AttributeList = std::vector<const CustomAttribute*>;
    using ProviderList = std::vector<const CustomAttributeProvider*>;

    CustomAttributeProvider();
    CustomAttributeProvider(const CustomAttributeProvider& other);
    CustomAttributeProvider& operator=(const CustomAttributeProvider& other);

    /// Appends an attribute and takes ownership of it; returns this provider
    /// so that calls chain.
    CustomAttributeProvider* addAttribute(const CustomAttribute* attribute);

    AttributeList& getCustomAttributes();
    const AttributeList& getCustomAttributes() const;

    /// True when an attribute whose class is exactly `attributeType` is found.
    bool isDefined(const Type& attributeType, bool inherit) const;
    /// The first attribute whose class is exactly `attributeType`, or null.
    const CustomAttribute* getAttribute(const Type& attributeType, bool inherit) const;

    template <typename T>
    bool isDefined(bool inherit) const
    {
        return findAttribute(typeid(T), inherit) != nullptr;
    }

    template <typename T>
    const T* getAttribute(bool inherit) const
    {
        return static_cast<const T*>(findAttribute(typeid(T), inherit));
    }

protected:
    /// Fills `providers` with the providers whose attributes count as
    /// inherited by this one.
    virtual void getInheritedProviders(ProviderList& providers) const = 0;
    virtual ~CustomAttributeProvider();
    /// Deletes the attributes that this provider alone holds and empties the
    /// list, as when the provider is destroyed.
    void releaseAttributes() noexcept;

private:
    const CustomAttribute* findAttribute(const std::type_info& attributeClass, bool inherit) const;
    void shareOwnership() const;

    AttributeList attributes;
    // Shared ownership of the entries of `attributes`, kept beside the plain
    // list that callers see; entries pushed through getCustomAttributes()
    // are adopted here before the list is copied or destroyed.
    mutable std::vector<std::shared_ptr<const CustomAttribute>> owners;
};

} // namespace vlmKalidor

#endif
