#ifndef VLMKALIDOR_CUSTOMATTRIBUTEPROVIDER_H
#define VLMKALIDOR_CUSTOMATTRIBUTEPROVIDER_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>

#include <memory>
#include <typeinfo>
#include <vector>

/// @file
/// Custom attributes and the carrier that every descriptor derives from.

namespace vlmKalidor {

/// Base class of every attribute. Attributes are told apart by their most
/// derived class.
class VLMKALIDOR_API CustomAttribute
{
public:
    /// Attributes are deleted through this base by their provider.
    virtual ~CustomAttribute();
};

/// Carries the custom attributes of a descriptor (types, constructors,
/// methods, properties) and finds them, optionally along inheritance.
///
/// The provider owns its attributes. Copies share the very same attribute
/// objects; each attribute is deleted once, when its last holder goes. The
/// one exception is the NoDefaultValueAttribute that registration attaches
/// to many properties: a single object that lives as long as the process.
class VLMKALIDOR_API CustomAttributeProvider
{
public:
    /// Attributes in the order they were added.
    using AttributeList = std::vector<const CustomAttribute*>;
    /// Providers whose attributes count as inherited.
    using ProviderList = std::vector<const CustomAttributeProvider*>;

    /// A provider without attributes.
    CustomAttributeProvider();
    /// Shares the attributes of `other`.
    /// @param other The provider copied.
    CustomAttributeProvider(const CustomAttributeProvider& other);
    /// Shares the attributes of `other` in place of this provider's own.
    /// @param other The provider copied.
    /// @return This provider.
    CustomAttributeProvider& operator=(const CustomAttributeProvider& other);

    /// Appends an attribute and takes ownership of it.
    /// @param attribute The attribute, made with `new`.
    /// @return This provider, so that calls chain.
    CustomAttributeProvider* addAttribute(const CustomAttribute* attribute);

    /// @return The attributes, in the order added; an entry appended here is
    ///         owned by the provider as one given to addAttribute().
    AttributeList& getCustomAttributes();
    /// @return The attributes, in the order added.
    const AttributeList& getCustomAttributes() const { return attributes; }

    /// @param attributeType The registered type of the attribute class.
    /// @param inherit Whether to search the inherited providers as well
    ///        (the base types' same members), depth first.
    /// @return Whether an attribute whose class is exactly `attributeType`
    ///         is found.
    bool isDefined(const Type& attributeType, bool inherit) const;
    /// @param attributeType The registered type of the attribute class.
    /// @param inherit Whether to search the inherited providers as well.
    /// @return The first attribute whose class is exactly `attributeType`,
    ///         this provider's own first, or null.
    const CustomAttribute* getAttribute(const Type& attributeType, bool inherit) const;

    /// @tparam T The attribute class, matched exactly (not its subclasses).
    /// @param inherit Whether to search the inherited providers as well.
    /// @return Whether an attribute of class T is found.
    template <typename T> bool isDefined(bool inherit) const
    {
        return findAttribute(typeid(T), inherit) != nullptr;
    }

    /// @tparam T The attribute class, matched exactly (not its subclasses).
    /// @param inherit Whether to search the inherited providers as well.
    /// @return The first attribute of class T, this provider's own first, or
    ///         null.
    template <typename T> const T* getAttribute(bool inherit) const
    {
        return static_cast<const T*>(findAttribute(typeid(T), inherit));
    }

protected:
    /// Fills `providers` with the providers whose attributes count as
    /// inherited by this one.
    /// @param providers The list to append to.
    virtual void getInheritedProviders(ProviderList& providers) const = 0;
    /// Deletes the attributes that no copy shares any more.
    virtual ~CustomAttributeProvider();
    /// Deletes the attributes that this provider alone holds and empties the
    /// list, as when the provider is destroyed.
    void releaseAttributes() noexcept;

private:
    const CustomAttribute* findAttribute(const std::type_info& attributeClass, bool inherit) const;
    void shareOwnership() const;

    AttributeList attributes;
    // Shared ownership of the entries of `attributes`, kept beside the plain
    // list that callers see: entries are adopted here when the provider is
    // first copied, so that one never copied costs a null pointer for it.
    mutable std::unique_ptr<std::vector<std::shared_ptr<const CustomAttribute>>> owners;
};

} // namespace vlmKalidor

#endif
