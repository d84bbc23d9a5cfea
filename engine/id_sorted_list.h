#pragma once
// A flat array of (pointer, key) slots kept in ascending key order by binary-search insertion.
// The list owns its slots, never what they point to.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/add_order.h"

namespace zendrik {

template <class T>
struct IDSortedListItem {
    T* Data = nullptr;
    int64_t ID = 0;
};

template <class T>
class IDSortedList {
public:
    using Item = IDSortedListItem<T>;

    // Binary search that stops at the first equal key it probes; otherwise Index is the
    // slot where ID would go.
    bool Find(int64_t ID, int32_t& Index) const
    {
        int32_t lo = 0, hi = fCount - 1;
        while (lo <= hi) {
            const int32_t mid = (lo + hi) / 2;
            if (Items[mid].ID < ID)
                lo = mid + 1;
            else if (Items[mid].ID > ID)
                hi = mid - 1;
            else {
                Index = mid;
                return true;
            }
        }
        Index = lo;
        return false;
    }

    // An equal key goes in front of the first equal slot the search meets, so the order of a
    // run of equal keys follows from the probe sequence, not from arrival.
    void Add(T* p, int64_t ID)
    {
        int32_t Index = 0;
        Find(ID, Index);
        if (fCount >= FCapacity)
            SetCapacity(FCapacity + 1);
        if (Index < fCount)
            std::memmove(&Items[Index + 1], &Items[Index], sizeof(Item) * size_t(fCount - Index));
        Items[Index] = {p, ID};
        ++fCount;
    }

    // Leaves the same slots that adding the items one by one, in the given order, would leave;
    // into an empty list in O(n log n) instead of O(n^2) slot moves.
    void AddInOrder(std::span<const Item> sequence)
    {
        if (fCount > 0) {
            for (const Item& item : sequence)
                Add(item.Data, item.ID);
            return;
        }
        std::vector<int64_t> keys(sequence.size());
        for (size_t i = 0; i < sequence.size(); ++i)
            keys[i] = sequence[i].ID;
        const std::vector<uint32_t> order = AddOrderPermutation(keys);
        if (FCapacity < int32_t(order.size()))
            SetCapacity(int32_t(order.size()));
        for (uint32_t from : order)
            Items[fCount++] = sequence[from];
    }

    // Out-of-range slots are ignored rather than corrupting the array.
    void Delete(int32_t i)
    {
        if (i < 0 || i >= fCount)
            return;
        if (i < fCount - 1)
            std::memmove(&Items[i], &Items[i + 1], sizeof(Item) * size_t(fCount - 1 - i));
        --fCount;
    }

    void Clear() { fCount = 0; }

    T* GetData(int32_t Index) const
    {
        if (Index < 0 || Index >= fCount || Index >= FCapacity)
            return nullptr;
        return Items[Index].Data;
    }
    int64_t GetID(int32_t Index) const { return Items[Index].ID; }

    int32_t Count() const { return fCount; }
    int32_t Capacity() const { return FCapacity; }
    void SetCapacity(int32_t Value)
    {
        if (Value == FCapacity)
            return;
        Items.resize(size_t(Value));
        FCapacity = Value;
        if (fCount > FCapacity)
            fCount = FCapacity;
    }

    T* First() const { return fCount > 0 ? Items[0].Data : nullptr; }
    T* Last() const { return fCount > 0 ? Items[fCount - 1].Data : nullptr; }

    int32_t IndexOf(const T* p) const
    {
        for (int32_t i = 0; i < fCount; ++i)
            if (Items[i].Data == p)
                return i;
        return -1;
    }

private:
    int32_t FCapacity = 0;
    int32_t fCount = 0;
    std::vector<Item> Items;
};

}  // namespace zendrik
