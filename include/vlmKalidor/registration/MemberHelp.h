#ifndef VLMKALIDOR_REGISTRATION_MEMBERHELP_H
#define VLMKALIDOR_REGISTRATION_MEMBERHELP_H

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// A member descriptor whose help texts the builder gives after building
/// it, by the call that follows the one adding the member; they are kept in
/// the descriptor's own help texts. The library holds the code of the three
/// descriptor kinds, so that the classes derived from them do not make a
/// copy of it in every unit that registers.
template <typename Descriptor> class VLMKALIDOR_TEMPLATE_API Documented : public Descriptor
{
public:
    using Descriptor::Descriptor;
    ~Documented() override;

    using Descriptor::helpTexts;
};

template <typename Descriptor> Documented<Descriptor>::~Documented() = default;

extern template class Documented<ConstructorInfo>;
extern template class Documented<MethodInfo>;
extern template class Documented<PropertyInfo>;

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
