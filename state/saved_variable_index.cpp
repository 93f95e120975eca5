/*
 * Builds a key-sorted list of pointers to registry entries and uses it to load gameblock values by
 * binary search. The index points into the entries given to BuildSavedVariableIndex, so those
 * entries must stay in place while the index is used.
 */
#include "state/saved_variable_index.h"

#include <algorithm>
#include <tuple>

static auto KeyOf(const SavedVariableKey& k) {
    return std::tie(k.key, k.key2, k.key3);
}

void BuildSavedVariableIndex(const SavedVariable* entries, int32_t count,
                             SavedVariableIndex& index) {
    index.byKey.clear();
    for (int32_t i = 0; i < count; i++)
        if (entries[i].variable) index.byKey.push_back(&entries[i]);
    // Stable, so entries that share a key stay in registry order, and each of them receives that
    // key's value.
    std::stable_sort(index.byKey.begin(), index.byKey.end(),
                     [](const SavedVariable* a, const SavedVariable* b) {
                         return KeyOf(a->key) < KeyOf(b->key);
                     });
}

void LoadSavedVariables(const SavedVariableIndex& index, const GameBlock* blocks, int32_t count) {
    const auto less = [](const SavedVariable* e, const GameBlock& b) {
        return KeyOf(e->key) < std::tie(b.key, b.key2, b.key3);
    };
    for (int32_t i = 0; i < count; i++) {
        const GameBlock& b = blocks[i];
        // Needs the sorted index: this finds the first entry with the block's key, and the loop
        // writes every entry that has that key.
        auto it = std::lower_bound(index.byKey.begin(), index.byKey.end(), b, less);
        for (; it != index.byKey.end(); ++it) {
            const SavedVariableKey& k = (*it)->key;
            if (k.key != b.key || k.key2 != b.key2 || k.key3 != b.key3) break;
            *(*it)->variable = static_cast<int32_t>(b.value);
        }
    }
}
