#pragma once

// Two bare growable lists: no range checks, no notifications, no locking. Both can be `constinit`.
// They move entries with the standard library, not the outside library's move: lists are used
// before that library is bound, and a move through an unbound entry would do nothing and leave the
// list corrupt.

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

namespace tidewell {

// What Delete does about the hole: an ordered list closes it, an unordered one fills it with its
// last item, which costs one move however long the list is.
enum class ListOrder { Unordered, Ordered };

// An array of `Entry`, a pointer to `T`, of which the first Count() are in use.
template <class T, class Entry>
class TCustomQuickList {
 public:
  constexpr explicit TCustomQuickList(ListOrder order = ListOrder::Ordered) : order_(order) {}

  int Count() const { return count_; }
  int Capacity() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return count_ == 0; }
  bool Ordered() const { return order_ == ListOrder::Ordered; }

  T* GetItem(int index) const { return std::to_address(items_[index]); }
  T* operator[](int index) const { return GetItem(index); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.begin() + count_; }

  // The first place of `item`, or -1.
  int IndexOf(const T* item) const {
    for (int index = 0; index < count_; ++index) {
      if (GetItem(index) == item) return index;
    }
    return -1;
  }
  bool Contains(const T* item) const { return IndexOf(item) >= 0; }

  // A list of plain pointers leaves the entry behind its last item as it was, still holding the
  // former last item. A list that owns its records parks the deleted one there instead, so that
  // no record is lost or held twice.
  void Delete(int index) {
    const auto hole = items_.begin() + index;
    const auto last = items_.begin() + --count_;
    if (hole == last) return;
    if constexpr (std::is_pointer_v<Entry>) {
      if (Ordered()) {
        std::copy(hole + 1, last + 1, hole);
      } else {
        *hole = *last;
      }
    } else if (Ordered()) {
      std::rotate(hole, hole + 1, last + 1);
    } else {
      std::iter_swap(hole, last);
    }
  }

  // Deletes `item` if it is there, and tells whether it was.
  bool Remove(const T* item) {
    const int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index >= 0;
  }

  // Never below Count().
  void SetCapacity(int capacity) {
    items_.reserve(capacity);
    items_.resize(capacity);
    items_.shrink_to_fit();
  }

  void Grow() {
    constexpr int kSmallStep = 16;
    SetCapacity(Capacity() + std::max(kSmallStep, Capacity() / 4));
  }

  // Gives all memory back.
  void Clear() {
    count_ = 0;
    SetCapacity(0);
  }

 protected:
  ~TCustomQuickList() = default;

  std::vector<Entry> items_;
  int count_ = 0;

 private:
  ListOrder order_;
};

// Pointers to objects that belong to someone else.
template <class T>
class TQuickList : public TCustomQuickList<T, T*> {
 public:
  using TCustomQuickList<T, T*>::TCustomQuickList;

  void SetCount(int count) {
    if (count > this->Capacity()) this->SetCapacity(count);
    this->count_ = count;
  }

  void SetItem(int index, T* item) { this->items_[index] = item; }

  void Add(T* item) {
    if (this->count_ == this->Capacity()) this->Grow();
    this->items_[this->count_++] = item;
  }
};

// Records that the list owns and recycles. A record never moves, and a deleted one is parked for
// the next Add or Insert with its contents intact, so a list that has reached its size allocates no
// more. Callers fill in what Add and Insert return.
template <class T>
class TBufList : public TCustomQuickList<T, std::unique_ptr<T>> {
 public:
  using TCustomQuickList<T, std::unique_ptr<T>>::TCustomQuickList;

  // Lowering the count parks records; raising it takes them back.
  void SetCount(int count) {
    if (count > this->Capacity()) this->SetCapacity(count);
    for (int index = this->count_; index < count; ++index) Provide(index);
    this->count_ = count;
  }

  T* Add() { return Insert(this->count_); }

  T* Insert(int index) {
    if (this->count_ == this->Capacity()) this->Grow();
    Provide(this->count_);
    const auto spare = this->items_.begin() + this->count_++;
    std::rotate(this->items_.begin() + index, spare, spare + 1);
    return this->GetItem(index);
  }

 private:
  // A fresh record; only its constructor has filled it in.
  static std::unique_ptr<T> NewBuffer() { return std::make_unique<T>(); }

  void Provide(int index) {
    if (!this->items_[index]) this->items_[index] = NewBuffer();
  }
};

}  // namespace tidewell
