#pragma once

/** Tells, look after look, when something watched has changed and then stayed the same for one
    more look: a file that is still being written is taken once it is whole, not twice.

    Identity is anything compared with == and !=, such as the identities of a few files. Copying
    and comparing are all it does; it allocates nothing of its own.
*/
template <typename Identity> class SettledChange
{
public:
    /** Starts settled on the identity: nothing has changed yet. */
    explicit SettledChange(const Identity& current) : settled(current), candidate(current) {}

    /** Takes one look at what is seen now; true when it differs from the settled identity and is
        what the look before saw too. Until settle() follows, each further look at it says true
        again. */
    bool look(const Identity& seen)
    {
        if (seen != candidate)
        {
            candidate = seen;
            return false;
        }
        return seen != settled;
    }

    /** Takes the identity as the one now settled, e.g. once it has been read. */
    void settle(const Identity& identity) { settled = identity; }

    const Identity& getSettled() const { return settled; }

private:
    Identity settled;
    Identity candidate;
};
