#pragma once

#include <array>
#include <atomic>
#include <memory>

namespace ffgl
{
/** A shared, immutable value that one thread at a time replaces (the writer: an instance's frame)
    while any number of threads copy it meanwhile (the readers: the host asking for a parameter's
    display name or option elements on its own threads). Neither side takes a lock, not even the
    pooled mutex behind std::atomic_load on a shared_ptr, and the writer allocates nothing: it
    hands over a value made beforehand. Value is compared with ==.

    There are two slots and the index of the one readers read, with a count of the readers in each
    slot. A reader counts itself into the slot the index names, checks that the index still names
    it (or counts itself out and starts again), copies the pointer and counts itself out. The
    writer writes only the other slot, and only while no reader is in it, then flips the index. A
    reader still in that slot (a host thread preempted in the middle of its copy) never makes the
    writer wait: the value stays pending, and a later showPending() shows it.
*/
template <typename Value> class Published
{
public:
    using Shared = std::shared_ptr<const Value>;

    /** Readers see value from the start; value is not null. */
    explicit Published(Shared value) : slots{std::move(value), nullptr} {}

    /** The value readers see now, never null. Any thread, also while the writer replaces it. */
    Shared read() const
    {
        for (;;)
        {
            const auto slot = shownSlot.load();
            readers[slot].fetch_add(1);
            // seq_cst, as the writer's flip and its check of the count are: either that check
            // sees this reader and the writer leaves the slot alone, or this second look comes
            // after it and sees the writer's last flip, which names the other slot (start again),
            // or a later one, made after the slot was written.
            if (shownSlot.load() == slot)
            {
                Shared value = slots[slot];
                // Releases the copy: the writer writes the slot only once it sees the count drop.
                readers[slot].fetch_sub(1);
                return value;
            }
            readers[slot].fetch_sub(1);
        }
    }

    /** The writer: value is to be shown, not null; it replaces a value still pending. Call
        showPending() to show it. */
    void offer(Shared value) { pending = std::move(value); }

    /** The writer: shows the pending value unless a reader is in the way, in which case it stays
        pending. True when readers see another value from now on; false also when the pending
        value equals the one they see, which is then no longer pending. */
    bool showPending()
    {
        if (pending == nullptr)
            return false;
        // Only the writer flips the index, so its own last flip is what it reads.
        const auto shown = shownSlot.load(std::memory_order_relaxed);
        if (pending == slots[shown] || *pending == *slots[shown])
        {
            pending.reset();
            return false;
        }
        const auto other = 1 - shown;
        // seq_cst: ordered after this writer's last flip, so that a reader this check misses
        // counts itself in later and looks at the index again after that flip, which names the
        // shown slot: that reader starts again instead of copying what is written here.
        if (readers[other].load() != 0)
            return false;
        slots[other] = std::move(pending);
        // seq_cst: a reader that sees this flip sees the value written whole, and was counted in
        // before the writer's next check of this slot's count.
        shownSlot.store(other);
        return true;
    }

    /** The writer: whether a value waits for showPending(). */
    bool hasPending() const { return pending != nullptr; }

private:
    static_assert(std::atomic<unsigned>::is_always_lock_free, "no lock on either side");

    std::array<Shared, 2> slots;
    std::atomic<unsigned> shownSlot{0};                     ///< the slot readers read
    mutable std::array<std::atomic<unsigned>, 2> readers{}; ///< the readers in each slot
    Shared pending;                                         ///< the writer's alone
};
} // namespace ffgl
