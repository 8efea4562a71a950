#pragma once
// A hash map from name to value that moves one process-wide count on whenever its layout changes:
// a name added or removed, the map made, emptied, replaced or gone. Values may change freely. A
// reader that kept where a value lives (the script engine's prepared lines) looks again only when
// the count moved, instead of hashing the name on every use. Only the map's own members keep the
// count right: take such a map by its own type, never as the plain hash map it derives from.
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

inline std::atomic<uint64_t> gTableLayoutStamp{1};

// The count as it stands; any layout change of any stamped map since a reading makes it differ.
inline uint64_t TableLayoutStamp()
{
    return gTableLayoutStamp.load(std::memory_order_relaxed);
}

template <typename Value>
class StampedTable : public std::unordered_map<std::string, Value> {
    using Base = std::unordered_map<std::string, Value>;

public:
    using typename Base::const_iterator;
    using typename Base::iterator;
    using typename Base::key_type;
    using typename Base::size_type;
    using typename Base::value_type;

    StampedTable() { Moved(); }
    StampedTable(std::initializer_list<value_type> entries) : Base(entries) { Moved(); }
    template <typename Iterator>
    StampedTable(Iterator first, Iterator last) : Base(first, last)
    {
        Moved();
    }
    StampedTable(const StampedTable& other) : Base(other) { Moved(); }
    StampedTable(StampedTable&& other) noexcept : Base(std::move(other)) { Moved(); }
    ~StampedTable() { Moved(); }

    StampedTable& operator=(const StampedTable& other)
    {
        Base::operator=(other);
        Moved();
        return *this;
    }
    StampedTable& operator=(StampedTable&& other) noexcept
    {
        Base::operator=(std::move(other));
        Moved();
        return *this;
    }
    StampedTable& operator=(std::initializer_list<value_type> entries)
    {
        Base::operator=(entries);
        Moved();
        return *this;
    }

    Value& operator[](const std::string& key) { return Added(Base::try_emplace(key)).first->second; }
    Value& operator[](std::string&& key) { return Added(Base::try_emplace(std::move(key))).first->second; }

    template <typename... Arguments>
    std::pair<iterator, bool> emplace(Arguments&&... arguments)
    {
        return Added(Base::emplace(std::forward<Arguments>(arguments)...));
    }
    template <typename... Arguments>
    std::pair<iterator, bool> try_emplace(const key_type& key, Arguments&&... arguments)
    {
        return Added(Base::try_emplace(key, std::forward<Arguments>(arguments)...));
    }
    template <typename Mapped>
    std::pair<iterator, bool> insert_or_assign(const key_type& key, Mapped&& value)
    {
        return Added(Base::insert_or_assign(key, std::forward<Mapped>(value)));
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return Added(Base::insert(entry)); }
    std::pair<iterator, bool> insert(value_type&& entry) { return Added(Base::insert(std::move(entry))); }
    template <typename Iterator>
    void insert(Iterator first, Iterator last)
    {
        Base::insert(first, last);
        Moved();
    }

    iterator erase(const_iterator at)
    {
        Moved();
        return Base::erase(at);
    }
    iterator erase(iterator at)
    {
        Moved();
        return Base::erase(at);
    }
    iterator erase(const_iterator first, const_iterator last)
    {
        Moved();
        return Base::erase(first, last);
    }
    size_type erase(const key_type& key)
    {
        Moved();
        return Base::erase(key);
    }
    void clear() noexcept
    {
        Moved();
        Base::clear();
    }
    void swap(StampedTable& other) noexcept
    {
        Base::swap(other);
        Moved();
    }

private:
    static void Moved() { gTableLayoutStamp.fetch_add(1, std::memory_order_relaxed); }
    static std::pair<iterator, bool> Added(std::pair<iterator, bool> result)
    {
        if (result.second)
            Moved();
        return result;
    }
    // Layout changes the count would miss.
    using Base::extract;
    using Base::merge;
};

// Script variables: full name to value text.
using VariableTable = StampedTable<std::string>;
