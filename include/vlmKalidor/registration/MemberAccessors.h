#ifndef VLMKALIDOR_REGISTRATION_MEMBERACCESSORS_H
#define VLMKALIDOR_REGISTRATION_MEMBERACCESSORS_H

namespace vlmKalidor {
namespace registration {
namespace detail {

// Function objects that the property registrations turn into accessor
// methods of a data member; each takes the instance as its first parameter.

template <typename C, typename M> struct DataMemberGetter
{
    M C::*member;
    const M& operator()(const C& object) const { return object.*member; }
};

template <typename C, typename M> struct DataMemberSetter
{
    M C::*member;
    void operator()(C& object, const M& value) const { object.*member = value; }
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
