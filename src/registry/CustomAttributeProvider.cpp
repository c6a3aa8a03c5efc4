#include <vlmKalidor/CustomAttributeProvider.h>

#include <vlmKalidor/Type.h>

#include "registry/SharedAttributes.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace vlmKalidor {

namespace {

using Owner = std::shared_ptr<const CustomAttribute>;
using OwnerList = std::vector<Owner>;

/// The shared owner of `attribute` in `owners` (which may be null), or null.
Owner* findOwner(OwnerList* owners, const CustomAttribute* attribute)
{
    if (owners == nullptr)
        return nullptr;
    const auto found = std::find_if(owners->begin(), owners->end(),
                                    [attribute](const Owner& owner) { return owner.get() == attribute; });
    return found != owners->end() ? &*found : nullptr;
}

std::unique_ptr<OwnerList> copyOf(const std::unique_ptr<OwnerList>& owners)
{
    return owners ? std::make_unique<OwnerList>(*owners) : nullptr;
}

/// Shared ownership of an attribute that a list already refers to. Unlike a
/// plain shared_ptr constructor, a failure deletes nothing, so the list is
/// never left with a dangling entry.
Owner claim(const CustomAttribute* attribute)
{
    std::unique_ptr<const CustomAttribute> claimed(attribute);
    try
    {
        return Owner(std::move(claimed));
    }
    catch (...)
    {
        // Not claimed after all: the caller keeps the attribute.
        static_cast<void>(claimed.release());
        throw;
    }
}

} // namespace

CustomAttribute::~CustomAttribute() = default;

CustomAttributeProvider::CustomAttributeProvider() = default;

CustomAttributeProvider::CustomAttributeProvider(const CustomAttributeProvider& other)
{
    other.shareOwnership();
    attributes = other.attributes;
    owners = copyOf(other.owners);
}

CustomAttributeProvider& CustomAttributeProvider::operator=(const CustomAttributeProvider& other)
{
    if (this == &other)
        return *this;
    other.shareOwnership();
    // Adopted too, so that what this provider held is released, not leaked.
    shareOwnership();
    AttributeList newAttributes = other.attributes;
    std::unique_ptr<OwnerList> newOwners = copyOf(other.owners);
    attributes.swap(newAttributes);
    owners.swap(newOwners);
    return *this;
}

CustomAttributeProvider::~CustomAttributeProvider()
{
    releaseAttributes();
}

void CustomAttributeProvider::releaseAttributes() noexcept
{
    // Released in list order without allocating. An entry that has no owner
    // was pushed through getCustomAttributes() and belongs to this list alone.
    for (std::size_t i = 0; i < attributes.size(); ++i)
    {
        const CustomAttribute* attribute = attributes[i];
        const auto earlier = attributes.begin() + static_cast<std::ptrdiff_t>(i);
        if (attribute == nullptr || detail::isSharedAttribute(attribute) ||
            std::find(attributes.begin(), earlier, attribute) != earlier)
            continue;
        Owner* owner = findOwner(owners.get(), attribute);
        if (owner != nullptr)
            owner->reset();
        else
            delete attribute;
    }
    attributes.clear();
    owners.reset();
}

CustomAttributeProvider* CustomAttributeProvider::addAttribute(const CustomAttribute* attribute)
{
    // Held as an entry pushed through getCustomAttributes() is: its shared
    // owner is made only when the provider is copied, which most providers
    // never are, so that an attribute costs no owner and no second list.
    try
    {
        attributes.push_back(attribute);
    }
    catch (...)
    {
        if (!detail::isSharedAttribute(attribute) &&
            std::find(attributes.begin(), attributes.end(), attribute) == attributes.end() &&
            findOwner(owners.get(), attribute) == nullptr)
            delete attribute;
        throw;
    }
    return this;
}

CustomAttributeProvider::AttributeList& CustomAttributeProvider::getCustomAttributes()
{
    return attributes;
}

bool CustomAttributeProvider::isDefined(const Type& attributeType, bool inherit) const
{
    return findAttribute(attributeType.getStdTypeInfo(), inherit) != nullptr;
}

const CustomAttribute* CustomAttributeProvider::getAttribute(const Type& attributeType, bool inherit) const
{
    return findAttribute(attributeType.getStdTypeInfo(), inherit);
}

const CustomAttribute* CustomAttributeProvider::findAttribute(const std::type_info& attributeClass,
                                                              bool inherit) const
{
    for (const CustomAttribute* attribute : attributes)
    {
        if (attribute != nullptr && typeid(*attribute) == attributeClass)
            return attribute;
    }
    if (!inherit)
        return nullptr;

    ProviderList providers;
    getInheritedProviders(providers);
    for (const CustomAttributeProvider* provider : providers)
    {
        if (const CustomAttribute* found = provider->findAttribute(attributeClass, true))
            return found;
    }
    return nullptr;
}

void CustomAttributeProvider::shareOwnership() const
{
    auto unowned = [this](const CustomAttribute* attribute) {
        return attribute != nullptr && !detail::isSharedAttribute(attribute) &&
               findOwner(owners.get(), attribute) == nullptr;
    };
    if (std::none_of(attributes.begin(), attributes.end(), unowned))
        return;
    // Room first, so that each adopted entry is kept as soon as it is
    // claimed: a failure part way leaves every entry owned exactly once.
    if (!owners)
        owners = std::make_unique<OwnerList>();
    owners->reserve(owners->size() + attributes.size());
    for (const CustomAttribute* attribute : attributes)
    {
        if (unowned(attribute))
            owners->push_back(claim(attribute));
    }
}

} // namespace vlmKalidor
