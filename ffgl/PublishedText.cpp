#include "ffgl/PublishedText.h"

#include <utility>

namespace ffgl
{
PublishedText::PublishedText(Text text) : slots{std::move(text), nullptr}
{
}

PublishedText::Text PublishedText::read() const
{
    for (;;)
    {
        const auto slot = shownSlot.load();
        readers[slot].fetch_add(1);
        // seq_cst, as the writer's flip and its check of the count are: either that check sees
        // this reader and the writer leaves the slot alone, or this second look comes after it
        // and sees the writer's last flip, which names the other slot (start again), or a later
        // one, made after the slot was written.
        if (shownSlot.load() == slot)
        {
            Text text = slots[slot];
            // Releases the copy: the writer writes the slot only once it sees the count drop.
            readers[slot].fetch_sub(1);
            return text;
        }
        readers[slot].fetch_sub(1);
    }
}

bool PublishedText::showPending()
{
    if (pending == nullptr)
        return false;
    // Only the writer flips the index, so its own last flip is what it reads.
    const auto shown = shownSlot.load(std::memory_order_relaxed);
    if (*pending == *slots[shown])
    {
        pending.reset();
        return false;
    }
    const auto other = 1 - shown;
    // seq_cst: ordered after this writer's last flip, so that a reader this check misses counts
    // itself in later and looks at the index again after that flip, which names the shown slot:
    // that reader starts again instead of copying what is written here.
    if (readers[other].load() != 0)
        return false;
    slots[other] = std::move(pending);
    // seq_cst: a reader that sees this flip sees the text written whole, and was counted in
    // before the writer's next check of this slot's count.
    shownSlot.store(other);
    return true;
}
} // namespace ffgl
