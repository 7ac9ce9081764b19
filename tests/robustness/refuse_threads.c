/* Loaded into a program under test (LD_PRELOAD): the system grants the first
   DEMO_THREADS_ALLOWED thread creations and refuses the rest with EAGAIN, as it does when the
   process limit is reached, whoever runs the test. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <string.h>

typedef int (*create_function)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

static atomic_long threads_created;

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                   void* argument) {
    static create_function system_create;
    if (!system_create) {
        void* found = dlsym(RTLD_NEXT, "pthread_create");
        memcpy(&system_create, &found, sizeof found); /* POSIX's way from an object to a function */
    }
    const char* allowed = getenv("DEMO_THREADS_ALLOWED");
    if (allowed && atomic_fetch_add(&threads_created, 1) >= atol(allowed)) return EAGAIN;
    return system_create(thread, attributes, start, argument);
}
