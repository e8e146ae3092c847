// The map from handles to their class-library objects: permanent objects (attached by their
// owners) and temporary ones made by FromHandle, which live until the library's idle time.
#pragma once
#include <unordered_map>
#include <utility>

template <typename H, typename T>
class AfxHandleMap {
 public:
  // Unhooks a temporary from its handle before it is deleted, so that it frees nothing.
  using Release = void (*)(T*);
  explicit AfxHandleMap(Release release) : release_(release) {}
  ~AfxHandleMap() { DeleteTemps(); }
  AfxHandleMap(const AfxHandleMap&) = delete;
  AfxHandleMap& operator=(const AfxHandleMap&) = delete;

  T* FindPermanent(H h) const {
    auto it = permanent_.find(h);
    return it == permanent_.end() ? nullptr : it->second;
  }

  // The permanent object, else the handle's temporary, made by make(h) on first use.
  template <typename Make>
  T* FromHandle(H h, Make make) {
    if (h == nullptr) return nullptr;
    if (T* p = FindPermanent(h)) return p;
    if (auto it = temporary_.find(h); it != temporary_.end()) return it->second;
    T* temp = make(h);
    temporary_.emplace(h, temp);
    return temp;
  }

  // A temporary of the same handle stays until idle time: a caller may still hold it.
  void SetPermanent(H h, T* object) { permanent_[h] = object; }
  void RemovePermanent(H h, const T* object) {
    if (auto it = permanent_.find(h); it != permanent_.end() && it->second == object) permanent_.erase(it);
  }

  void DeleteTemps() {
    auto temps = std::move(temporary_);
    temporary_.clear();
    for (auto& entry : temps) {
      release_(entry.second);
      delete entry.second;
    }
  }

 private:
  Release release_;
  std::unordered_map<H, T*> permanent_;
  std::unordered_map<H, T*> temporary_;
};
