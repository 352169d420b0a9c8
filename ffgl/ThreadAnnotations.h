#pragma once

/* Clang's thread-safety attributes, which let the compiler check which mutex guards what and which
   functions hold it (-Wthread-safety). Other compilers see nothing of them. */

#if defined(__clang__)
#define LUMADRAPE_THREAD_ATTRIBUTE(attribute) __attribute__((attribute))
#else
#define LUMADRAPE_THREAD_ATTRIBUTE(attribute)
#endif

/** A class whose objects are locks, named for the compiler's messages. */
#define CAPABILITY(name) LUMADRAPE_THREAD_ATTRIBUTE(capability(name))
/** A class whose objects hold a lock for their lifetime. */
#define SCOPED_CAPABILITY LUMADRAPE_THREAD_ATTRIBUTE(scoped_lockable)
/** A field read or written only with the lock held. */
#define GUARDED_BY(lock) LUMADRAPE_THREAD_ATTRIBUTE(guarded_by(lock))
/** A function called only with the locks held. */
#define REQUIRES(...) LUMADRAPE_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
/** A function that takes the locks itself, and so is never called with them held. */
#define EXCLUDES(...) LUMADRAPE_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
/** A function that returns with the locks held, or with its own object's lock when none is
    named. */
#define ACQUIRE(...) LUMADRAPE_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
/** A function that returns with the locks released, or its own object's. */
#define RELEASE(...) LUMADRAPE_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
/** A function that holds the locks, or its own object's, when it returns the value given. */
#define TRY_ACQUIRE(...) LUMADRAPE_THREAD_ATTRIBUTE(try_acquire_capability(__VA_ARGS__))
