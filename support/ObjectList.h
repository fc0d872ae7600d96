#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Owning list of objects: appending, looking up and finding an index leave the
// items alone; removing, clearing and destroying the list free what they drop.
template <typename T>
class TObjectList {
public:
    T* Add(std::unique_ptr<T> item)
    {
        FItems.push_back(std::move(item));
        return FItems.back().get();
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    T* operator[](int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }
    int IndexOf(const T* item) const
    {
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }
    void Delete(int index) { FItems.erase(FItems.begin() + index); }
    void Remove(const T* item)
    {
        const int index = IndexOf(item);
        if (index >= 0)
            Delete(index);
    }
    void Clear() { FItems.clear(); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<std::unique_ptr<T>> FItems;
};
