#pragma once
// Control arrays: bottone(0) to bottone(13), Text2(0..43). Elements share a name and are
// told apart by their index, which the array's handlers receive first.
//
//   forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 14,
//       [](int i) { return forms::Rect{120 + i * 1000, 8010, 975, 375}; }};
//   bottone.Click = [this](int i) { bottone_Click(i); };
//   bottone[4].setVisible(false);

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"

namespace forms {

class Form;

// The layout of an array whose elements stand one under the other, `step` twips apart, the
// first at `first`; and of one whose elements stand side by side.
inline std::function<Rect(int)> downFrom(Rect first, int step)
{
    return [first, step](int i) {
        return Rect{first.left, first.top + i * step, first.width, first.height};
    };
}
inline std::function<Rect(int)> acrossFrom(Rect first, int step)
{
    return [first, step](int i) {
        return Rect{first.left + i * step, first.top, first.width, first.height};
    };
}

// What a form needs from an array of any element type: dropping the elements loaded at
// run time when the form unloads.
class ControlArrayBase : public ArrayEvents
{
public:
    explicit ControlArrayBase(Form& form);
    virtual ~ControlArrayBase();
    ControlArrayBase(const ControlArrayBase&) = delete;
    ControlArrayBase& operator=(const ControlArrayBase&) = delete;
    virtual void unloadRuntimeElements() = 0;

protected:
    Form& form_;
};

template <class T> class ControlArray : public ControlArrayBase
{
public:
    // Elements 0 to count - 1, without geometry.
    ControlArray(Form& form, std::string name, int count)
        : ControlArray(form, std::move(name), count, nullptr, nullptr)
    {
    }
    // Elements 0 to count - 1, element i at layout(i), inside `container` when given.
    ControlArray(Form& form, std::string name, int count, std::function<Rect(int)> layout,
                 Control* container = nullptr)
        : ControlArrayBase(form), name_(std::move(name))
    {
        for (int i = 0; i < count; ++i)
            create(i, layout ? layout(i) : Rect{}, container, false);
    }
    // One element per rectangle, from index 0.
    ControlArray(Form& form, std::string name, std::initializer_list<Rect> rects,
                 Control* container = nullptr)
        : ControlArrayBase(form), name_(std::move(name))
    {
        int i = 0;
        for (const Rect& r : rects)
            create(i++, r, container, false);
    }

    const std::string& name() const { return name_; }

    // The element at `index`; throws std::out_of_range when there is none.
    T& operator[](int index) { return at(index); }
    const T& operator[](int index) const { return const_cast<ControlArray*>(this)->at(index); }
    bool exists(int index) const
    {
        return index >= 0 && index < static_cast<int>(elements_.size()) && elements_[index];
    }
    // Lowest and highest index in use (0 and -1 when empty), and the number of elements.
    int lbound() const
    {
        for (int i = 0; i < static_cast<int>(elements_.size()); ++i)
            if (elements_[i])
                return i;
        return 0;
    }
    int ubound() const
    {
        for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i)
            if (elements_[i])
                return i;
        return -1;
    }
    int count() const
    {
        int n = 0;
        for (const auto& e : elements_)
            n += e ? 1 : 0;
        return n;
    }

    // Loads a new element at run time with the geometry and container of the lowest element:
    // hidden until the program shows it. A menu item goes under the same menu as the lowest
    // element and stays visible. Throws std::invalid_argument when the index is in use or
    // negative.
    T& load(int index)
    {
        if (index < 0 || exists(index))
            throw std::invalid_argument("Elemento di matrice di controlli già caricato: " + name_);
        Rect r{};
        Control* container = nullptr;
        T* lowest = count() > 0 ? &at(lbound()) : nullptr;
        if (lowest) {
            r = lowest->rect();
            container = lowest->container();
        }
        T& e = create(index, r, container, true);
        if constexpr (requires(T & t) { t.setParentMenu(t.parentMenu()); }) {
            if (lowest)
                e.setParentMenu(lowest->parentMenu());
        } else {
            e.setVisible(false);
        }
        return e;
    }
    // Unloads an element loaded at run time; elements declared with the form stay.
    void unload(int index)
    {
        if (!exists(index) || !runtime_[index])
            return;
        elements_[index].reset();
        runtime_[index] = false;
    }

    void unloadRuntimeElements() override
    {
        for (size_t i = 0; i < elements_.size(); ++i)
            if (runtime_[i]) {
                elements_[i].reset();
                runtime_[i] = false;
            }
    }

    // Calls f(element) for every element in index order.
    template <class F> void forEach(F f)
    {
        for (auto& e : elements_)
            if (e)
                f(*e);
    }
    void setContainer(Control* container)
    {
        forEach([container](T& e) { e.setContainer(container); });
    }

private:
    T& at(int index)
    {
        if (!exists(index))
            throw std::out_of_range("L'elemento di matrice di controlli non esiste: " + name_ +
                                    "(" + std::to_string(index) + ")");
        return *elements_[index];
    }
    T& create(int index, const Rect& r, Control* container, bool runtime)
    {
        if (index >= static_cast<int>(elements_.size())) {
            elements_.resize(index + 1);
            runtime_.resize(index + 1, false);
        }
        auto e = std::make_unique<T>(form_, name_);
        e->attachToArray(this, index);
        if constexpr (requires(T & t) { t.setRect(r); }) {
            if (r != Rect{})
                e->setRect(r);
        }
        if (container)
            e->setContainer(container);
        if (runtime)
            e->saveDesign();
        elements_[index] = std::move(e);
        runtime_[index] = runtime;
        if (runtime && form_.loaded())
            form_.host().controlAdded(*elements_[index]);
        return *elements_[index];
    }

    std::string name_;
    std::vector<std::unique_ptr<T>> elements_;
    std::vector<bool> runtime_;
};

} // namespace forms
