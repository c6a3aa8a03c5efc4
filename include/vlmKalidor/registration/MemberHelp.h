#ifndef VLMKALIDOR_REGISTRATION_MEMBERHELP_H
#define VLMKALIDOR_REGISTRATION_MEMBERHELP_H

#include <string>
#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// Help texts given after a member descriptor was built, by the builder
/// call that follows the one adding the member.
class MemberHelp
{
public:
    void setHelp(std::string brief, std::string detailed)
    {
        briefText = std::move(brief);
        detailedText = std::move(detailed);
    }

protected:
    ~MemberHelp() = default;

    std::string briefText;
    std::string detailedText;
};

/// A member descriptor whose help texts come from MemberHelp.
template <typename Descriptor> class Documented : public Descriptor, public MemberHelp
{
public:
    using Descriptor::Descriptor;

    const std::string& getBriefHelp() const override { return briefText; }
    const std::string& getDetailedHelp() const override { return detailedText; }
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
