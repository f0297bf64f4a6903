/*
 * Queues save functions while at least one owner is installed and runs them in Flush. The owner
 * count, the list and the total sit in one Queue without a lock, so calls must not overlap between
 * threads.
 */
#include "persistence/SaveCoalescer.h"

#include <algorithm>
#include <vector>

namespace {
struct Queue {
    int owners = 0;
    std::vector<SaveCoalescer::Write> due;
    long flushed = 0;
};

Queue& Q() {
    static Queue queue;
    return queue;
}
}  // namespace

void SaveCoalescer::Request(Write write) {
    Queue& q = Q();
    if (q.owners == 0) {
        write();
        return;
    }
    if (std::find(q.due.begin(), q.due.end(), write) == q.due.end()) q.due.push_back(write);
}

void SaveCoalescer::Flush() {
    Queue& q = Q();
    // A write may ask for another: that one runs in this flush too.
    for (std::size_t i = 0; i < q.due.size(); ++i) {
        // Index and copy both stay valid when write pushes another entry and the vector moves its
        // storage.
        const Write write = q.due[i];
        write();
        ++q.flushed;
    }
    // Cleared only after the loop, so a write that asks for itself is still listed, is not added
    // again, and the loop ends.
    q.due.clear();
}

bool SaveCoalescer::Pending() { return !Q().due.empty(); }

long SaveCoalescer::Flushed() { return Q().flushed; }

void SaveCoalescer::Install() { ++Q().owners; }

void SaveCoalescer::Uninstall() {
    Queue& q = Q();
    if (q.owners == 0) return;
    // Flushes while the count is still 1, so a save requested by a running write joins this flush.
    if (q.owners == 1) Flush();
    --q.owners;
}

bool SaveCoalescer::Installed() { return Q().owners > 0; }
