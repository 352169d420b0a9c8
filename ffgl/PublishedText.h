#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>

namespace ffgl
{
/** A shared, immutable text that one thread at a time replaces (the writer: an instance's frame)
    while any number of threads copy it meanwhile (the readers: the host asking for a parameter's
    display name on its own threads). Neither side takes a lock, not even the pooled mutex behind
    std::atomic_load on a shared_ptr, and the writer allocates nothing: it hands over a text made
    beforehand.

    There are two slots and the index of the one readers read, with a count of the readers in each
    slot. A reader counts itself into the slot the index names, checks that the index still names
    it (or counts itself out and starts again), copies the pointer and counts itself out. The
    writer writes only the other slot, and only while no reader is in it, then flips the index. A
    reader still in that slot (a host thread preempted in the middle of its copy) never makes the
    writer wait: the text stays pending, and a later showPending() shows it.
*/
class PublishedText
{
public:
    using Text = std::shared_ptr<const std::string>;

    /** Readers see text from the start; text is not null. */
    explicit PublishedText(Text text);

    /** The text readers see now, never null. Any thread, also while the writer replaces it. */
    Text read() const;

    /** The writer: text is to be shown, not null; it replaces a text still pending. Call
        showPending() to show it. */
    void offer(Text text) { pending = std::move(text); }

    /** The writer: shows the pending text unless a reader is in the way, in which case it stays
        pending. True when readers see another text from now on; false also when the pending text
        is the one they see, which is then no longer pending. */
    bool showPending();

    /** The writer: whether a text waits for showPending(). */
    bool hasPending() const { return pending != nullptr; }

private:
    static_assert(std::atomic<unsigned>::is_always_lock_free, "no lock on either side");

    std::array<Text, 2> slots;
    std::atomic<unsigned> shownSlot{0};                     ///< the slot readers read
    mutable std::array<std::atomic<unsigned>, 2> readers{}; ///< the readers in each slot
    Text pending;                                           ///< the writer's alone
};
} // namespace ffgl
