#pragma once

#include "platform/Archive.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvex {

// Whether a PtrArrayC owns its elements.
enum class PtrOwnership {
    Owning,    // the array deletes its elements; they come and go as std::unique_ptr
    Borrowing  // the array only points at elements that live elsewhere
};

// The model's growable array of element pointers, in order.
//
// An owning array (the default) takes its elements as std::unique_ptr and
// deletes them when it is emptied with deletion or destroyed; taking an
// element out (RemoveAt, Remove, RemoveAll without deletion) hands it back to
// the caller as a std::unique_ptr. A borrowing array holds plain pointers to
// elements owned elsewhere and never deletes them.
//
// The storage grows by 8 slots whenever every slot is in use and is cut to
// exactly the remaining elements when one is taken out; GetCapacity shows it.
// Null elements are refused.
template <typename T, PtrOwnership Ownership = PtrOwnership::Owning>
class PtrArrayC {
public:
    static constexpr bool kOwning = Ownership == PtrOwnership::Owning;
    static constexpr std::int32_t kGrowBy = 8;

    // A walk over the elements from the first to the last.
    class Iterator {
    public:
        // True while there are elements and the position is not past the last.
        bool IsValid() const { return last_ >= first_ && current_ <= last_; }
        // The element at the position, or null past the last.
        T* Current() const { return IsValid() ? array_->GetAt(current_) : nullptr; }
        // Advances and gives the new current element (null past the last).
        T* Next()
        {
            if (current_ <= last_) {
                ++current_;
            }
            return Current();
        }

    private:
        friend class PtrArrayC;
        explicit Iterator(const PtrArrayC* array)
            : array_(array), current_(0), first_(0), last_(array->GetCount() - 1)
        {
        }

        const PtrArrayC* array_;
        std::int32_t current_;
        std::int32_t first_;
        std::int32_t last_;
    };

    PtrArrayC() = default;
    ~PtrArrayC() = default;
    PtrArrayC(const PtrArrayC&) = delete;
    PtrArrayC& operator=(const PtrArrayC&) = delete;
    PtrArrayC(PtrArrayC&&) noexcept = default;
    PtrArrayC& operator=(PtrArrayC&&) noexcept = default;

    std::int32_t GetCount() const { return static_cast<std::int32_t>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    std::int32_t GetCapacity() const { return capacity_; }
    // The element at the index, or null outside 0..count-1.
    T* GetAt(std::int32_t index) const
    {
        return IsIndex(index) ? Raw(items_[static_cast<std::size_t>(index)]) : nullptr;
    }

    // Appends; gives the element.
    T* Add(std::unique_ptr<T> element)
        requires kOwning
    {
        return Place(GetCount(), std::move(element));
    }
    void Add(T* element)
        requires(!kOwning)
    {
        Place(GetCount(), element);
    }

    // Inserts after the element `after`: at the front when `after` is null,
    // at the end when it is the last element or not in the array.
    T* InsertAfter(std::unique_ptr<T> element, const T* after)
        requires kOwning
    {
        return Place(InsertPosition(after), std::move(element));
    }
    void InsertAfter(T* element, const T* after)
        requires(!kOwning)
    {
        Place(InsertPosition(after), element);
    }

    // Takes the element at the index out of the array (it is not deleted);
    // the storage is cut to the remaining count. Null (an owning array) or
    // false (a borrowing one) for an index outside 0..count-1.
    auto RemoveAt(std::int32_t index)
    {
        if constexpr (kOwning) {
            if (!IsIndex(index)) {
                return std::unique_ptr<T>();
            }
            std::unique_ptr<T> element = std::move(items_[static_cast<std::size_t>(index)]);
            Erase(index);
            return element;
        } else {
            if (!IsIndex(index)) {
                return false;
            }
            Erase(index);
            return true;
        }
    }

    // RemoveAt of the element's index; null or false when it is not in the array.
    auto Remove(const T* element) { return RemoveAt(IndexOf(element)); }

    // The element's index, -1 when it is not in the array.
    std::int32_t IndexOf(const T* element) const
    {
        if (element == nullptr) {
            return -1;
        }
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (Raw(items_[i]) == element) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    // The first element with the walk's cursor on it; null when empty.
    T* GetFirst()
    {
        cursor_ = 0;
        walking_ = true;
        return CursorElement();
    }
    // The element after the cursor; null after the last (the walk then ends).
    T* GetNext()
    {
        if (!walking_) {
            return nullptr;
        }
        ++cursor_;
        return CursorElement();
    }
    // Puts the cursor on an element of the array so that GetNext continues
    // after it; an element not in the array ends the walk.
    void SetCursor(const T* element)
    {
        cursor_ = IndexOf(element);
        walking_ = cursor_ >= 0;
    }

    Iterator GetIterator() const { return Iterator(this); }

    // Empties the array. An owning array deletes the elements when
    // `deleteElements` is set and then releases the storage; otherwise the
    // elements are handed back in order and the storage is kept. A borrowing
    // array never deletes: the flag only decides whether the storage goes.
    auto RemoveAll(bool deleteElements)
    {
        walking_ = false;
        if constexpr (kOwning) {
            std::vector<std::unique_ptr<T>> taken;
            if (!deleteElements) {
                taken = std::move(items_);
            }
            ClearStorage(deleteElements);
            return taken;
        } else {
            ClearStorage(deleteElements);
        }
    }

    // The index of the first element whose name equals the text exactly
    // (case-sensitive), -1 when none.
    std::int32_t FindByName(std::string_view name) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (Raw(items_[i])->GetName() == name) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    // Writes a WORD count and every element in order, or reads them: a
    // non-zero count replaces the array's elements, each created empty,
    // appended and read; a count of 0 changes nothing. Each element's Serialize gets the file version. The count read is
    // checked against the bytes left, taking T::kMinFiledBytes (1 when T does
    // not say) as the least one element needs. Throws ArchiveError on
    // malformed data, leaving the array as it was, and when a stored list has
    // more elements than a WORD can count.
    void Serialize(Archive& archive, std::uint16_t version)
        requires kOwning
    {
        if (archive.IsStoring()) {
            if (items_.size() > std::numeric_limits<std::uint16_t>::max()) {
                throw ArchiveError("A list has too many elements to be stored.");
            }
            archive.WriteWord(static_cast<std::uint16_t>(items_.size()));
            for (auto& element : items_) {
                element->Serialize(archive, version);
            }
            return;
        }
        const std::uint16_t count = archive.ReadCount(MinFiledBytes());
        // A stored empty list leaves the array as it is (so a roster without
        // shift offsets keeps the defaults it was emptied with).
        if (count == 0) {
            return;
        }
        PtrArrayC loaded;
        for (std::uint16_t i = 0; i < count; ++i) {
            T* element = loaded.Add(std::make_unique<T>());
            element->Serialize(archive, version);
        }
        items_ = std::move(loaded.items_);
        capacity_ = loaded.capacity_;
        walking_ = false;
    }

    // Iteration over the element pointers, for range-for.
    class ConstIterator {
    public:
        T* operator*() const { return array_->GetAt(index_); }
        ConstIterator& operator++()
        {
            ++index_;
            return *this;
        }
        bool operator==(const ConstIterator& other) const { return index_ == other.index_; }

    private:
        friend class PtrArrayC;
        ConstIterator(const PtrArrayC* array, std::int32_t index) : array_(array), index_(index) {}
        const PtrArrayC* array_;
        std::int32_t index_;
    };
    ConstIterator begin() const { return ConstIterator(this, 0); }
    ConstIterator end() const { return ConstIterator(this, GetCount()); }

private:
    using Slot = std::conditional_t<kOwning, std::unique_ptr<T>, T*>;

    static T* Raw(const Slot& slot)
    {
        if constexpr (kOwning) {
            return slot.get();
        } else {
            return slot;
        }
    }

    static constexpr std::size_t MinFiledBytes()
    {
        if constexpr (requires { T::kMinFiledBytes; }) {
            return T::kMinFiledBytes;
        } else {
            return 1;
        }
    }

    bool IsIndex(std::int32_t index) const { return index >= 0 && index < GetCount(); }

    std::int32_t InsertPosition(const T* after) const
    {
        if (after == nullptr) {
            return 0;
        }
        const std::int32_t index = IndexOf(after);
        return index < 0 ? GetCount() : index + 1;
    }

    T* Place(std::int32_t position, Slot element)
    {
        if (element == nullptr) {
            throw std::invalid_argument("A null element cannot be put into the array.");
        }
        if (GetCount() == capacity_) {
            capacity_ += kGrowBy;
            items_.reserve(static_cast<std::size_t>(capacity_));
        }
        T* raw = Raw(element);
        items_.insert(items_.begin() + position, std::move(element));
        if (walking_ && position <= cursor_) {
            ++cursor_;
        }
        return raw;
    }

    void Erase(std::int32_t index)
    {
        items_.erase(items_.begin() + index);
        // The storage is rebuilt to hold exactly the remaining elements.
        std::vector<Slot> rebuilt;
        rebuilt.reserve(items_.size());
        for (auto& slot : items_) {
            rebuilt.push_back(std::move(slot));
        }
        items_ = std::move(rebuilt);
        capacity_ = GetCount();
        // A walk goes on with the element that followed the removed one.
        if (walking_ && index <= cursor_) {
            --cursor_;
        }
    }

    void ClearStorage(bool release)
    {
        if (release) {
            std::vector<Slot>().swap(items_);
            capacity_ = 0;
        } else {
            items_.clear();
        }
    }

    T* CursorElement()
    {
        T* element = GetAt(cursor_);
        if (element == nullptr) {
            walking_ = false;
        }
        return element;
    }

    std::vector<Slot> items_;
    std::int32_t capacity_ = 0;
    std::int32_t cursor_ = 0;
    bool walking_ = false;
};

}  // namespace korvex
