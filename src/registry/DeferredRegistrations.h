#ifndef VLMKALIDOR_SRC_REGISTRY_DEFERREDREGISTRATIONS_H
#define VLMKALIDOR_SRC_REGISTRY_DEFERREDREGISTRATIONS_H

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace vlmKalidor {
namespace detail {

/// Registrations put off until one of the types they define is first asked
/// for: the pointer and reference forms of a class and its shared pointer,
/// which most programs never name. Each is filed under the identities of
/// every type it defines. The registry runs it before it answers anything
/// that could involve one of them: a lookup of one of those identities, a
/// walk of all types, a lookup by a name that one of them could bear. So
/// every answer is the one an immediate registration would have given.
/// Used under the registry lock, except `anyPending`.
class DeferredRegistrations
{
public:
    /// Defines the put-off types of `owner`, the type whose registration
    /// filed it.
    using Completion = void (*)(const Type& owner);

    struct Deferred
    {
        Completion complete;
        const Type* owner;
    };

    DeferredRegistrations() = default;
    DeferredRegistrations(const DeferredRegistrations&) = delete;
    DeferredRegistrations& operator=(const DeferredRegistrations&) = delete;

    /// Whether a registration waits; safe without the lock, for the fast
    /// paths that must not take it.
    bool anyPending() const { return pendingCount.load(std::memory_order_acquire) != 0; }

    /// Whether a type of a put-off registration could bear `name`: the
    /// pointer and reference forms' qualified names end in " *" or " &", a
    /// shared pointer's in the bracket after its template argument, and
    /// none of them has aliases. One character, as lookups by name are
    /// meant to be fast.
    static bool couldName(const std::string& name)
    {
        if (name.empty())
            return false;
        const char last = name.back();
        return last == '*' || last == '&' || last == '>';
    }

    /// Files `complete` under `count` identities, unless the same completion
    /// for the same owner waits already under the first of them.
    void file(const ExtendedTypeInfo* identities, std::size_t count, Completion complete, const Type& owner);

    /// Takes out the oldest waiting registration filed under `identity`.
    /// @return Whether there was one; `taken` is set to it then.
    bool take(const ExtendedTypeInfo& identity, Deferred& taken);

    /// Takes out the oldest waiting registration.
    /// @return Whether there was one; `taken` is set to it then.
    bool takeOldest(Deferred& taken);

private:
    /// An identity taken apart, so that a key takes 16 bytes, not 24.
    struct Key
    {
        const std::type_info* stdType;
        std::uint32_t index;
        bool reference;
        bool constReference;

        Key(const ExtendedTypeInfo& identity, std::uint32_t index)
            : stdType(&identity.stdTypeInfo()), index(index), reference(identity.isRef()),
              constReference(identity.isConstRef())
        {}
        ExtendedTypeInfo identity() const { return ExtendedTypeInfo(*stdType, reference, constReference); }
        bool operator<(const Key& other) const { return identity() < other.identity(); }
    };

    /// Calls `visit` with the index of each waiting registration filed
    /// under `identity`.
    template <typename Visit> void forEachPending(const ExtendedTypeInfo& identity, Visit visit) const;
    /// The index of the oldest waiting registration filed under `identity`,
    /// or -1.
    std::ptrdiff_t findPending(const ExtendedTypeInfo& identity) const;
    bool isPending(const ExtendedTypeInfo& identity, Completion complete, const Type& owner) const;
    void markTaken(std::size_t index, Deferred& taken);
    /// Sorts the recent keys into the sorted ones.
    void mergeRecent();

    /// In filing order; `complete` is null once taken.
    std::vector<Deferred> deferrals;
    /// The keys of all but the most recent filings, sorted by identity.
    std::vector<Key> sorted;
    /// The most recent keys, unsorted: merged when there are many, so that
    /// filing stays cheap while registrations and lookups alternate.
    std::vector<Key> recent;
    /// No registration before this index waits.
    std::size_t oldest = 0;
    std::atomic<std::size_t> pendingCount{0};
};

} // namespace detail
} // namespace vlmKalidor

#endif
