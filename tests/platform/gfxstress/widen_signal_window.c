/* Preloaded beside gfxstress (LD_PRELOAD) to show the software driver's
 * fence race: its drawing threads signal a fence by locking its mutex,
 * counting, broadcasting its condition and unlocking, while the thread that
 * owns the context reads the count without the lock and, seeing it complete,
 * may free the fence. Sleeping in the broadcast of the driver's own threads
 * holds that window open for milliseconds instead of nanoseconds. Under
 * AddressSanitizer the condition is then checked: freed meanwhile, its
 * allocation and free are described and the program stops. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <time.h>

static __thread int g_kind; /* 0 unknown, 1 a driver thread, 2 another */
static __thread unsigned g_seed;

int pthread_cond_broadcast(pthread_cond_t* cond) {
    static int (*real)(pthread_cond_t*);
    if (!real) real = (int (*)(pthread_cond_t*))dlsym(RTLD_NEXT, "pthread_cond_broadcast");
    if (g_kind == 0) {
        char name[17] = {0};
        prctl(PR_GET_NAME, name, 0, 0, 0);
        g_kind = strncmp(name, "llvmpipe-", 9) == 0 ? 1 : 2;
        g_seed = (unsigned)(size_t)&g_kind;
    }
    if (g_kind == 1) {
        g_seed = g_seed * 1103515245u + 12345u;
        struct timespec t = {0, 200000 + (long)((g_seed >> 8) % 1800000)};
        nanosleep(&t, NULL);
        static int (*poisoned)(const volatile void*);
        static void (*describe)(void*);
        if (!poisoned) {
            poisoned =
                (int (*)(const volatile void*))dlsym(RTLD_DEFAULT, "__asan_address_is_poisoned");
            describe = (void (*)(void*))dlsym(RTLD_DEFAULT, "__asan_describe_address");
        }
        if (poisoned && describe && poisoned(cond)) {
            fprintf(stderr,
                    "widen_signal_window: a driver thread broadcasts a condition that was "
                    "freed while it signalled\n");
            describe(cond);
            abort();
        }
    }
    return real(cond);
}
