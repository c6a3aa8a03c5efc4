#ifndef VLMKALIDOR_REGISTRATION_MEMBERHELP_H
#define VLMKALIDOR_REGISTRATION_MEMBERHELP_H

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/HelpTexts.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>

#include <string>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// Help texts given after a member descriptor was built, by the builder
/// call that follows the one adding the member.
class VLMKALIDOR_API MemberHelp
{
public:
    void setHelp(std::string brief, std::string detailed);

protected:
    MemberHelp();
    ~MemberHelp();

    vlmKalidor::detail::HelpTexts texts;
};

/// A member descriptor whose help texts come from MemberHelp. The library
/// holds the code of the three descriptor kinds, so that the classes
/// derived from them do not make a copy of it in every unit that registers.
template <typename Descriptor> class VLMKALIDOR_TEMPLATE_API Documented : public Descriptor, public MemberHelp
{
public:
    using Descriptor::Descriptor;
    ~Documented() override;

    const std::string& getBriefHelp() const override;
    const std::string& getDetailedHelp() const override;
};

template <typename Descriptor> Documented<Descriptor>::~Documented() = default;

template <typename Descriptor> const std::string& Documented<Descriptor>::getBriefHelp() const
{
    return texts.brief();
}

template <typename Descriptor> const std::string& Documented<Descriptor>::getDetailedHelp() const
{
    return texts.detailed();
}

extern template class Documented<ConstructorInfo>;
extern template class Documented<MethodInfo>;
extern template class Documented<PropertyInfo>;

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
