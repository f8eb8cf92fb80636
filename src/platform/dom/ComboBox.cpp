#include "platform/dom/ComboBox.h"

#include "platform/dom/FormElement.h"
#include "platform/forms/Colors.h"

#include <algorithm>

namespace domforms {

namespace {
constexpr int buttonWidth = 17;
}  // namespace

ComboBox::ComboBox(FormElement& form, val parent, const forms::Color& color, const forms::Font& font, int rowHeight)
    : ControlElement(form, parent, "div"), field_(createElement("input", element_)),
      button_(createElement("div", element_)), list_(createElement("div", form.element())), color_(color),
      font_(font), rowHeight_(rowHeight)
{
    element_.call<void>("setAttribute", std::string("role"), std::string("combobox"));
    setStyle(element_, "border", "1px solid " + css(forms::colors::clGray));
    setStyle(element_, "background-color", css(color));
    for (val part : {field_, button_}) {
        setStyles(part, {
            {"position", "absolute"},
            {"top", "0"},
            {"bottom", "0"},
            {"box-sizing", "border-box"},
        });
    }
    field_.set("type", std::string("text"));
    field_.set("spellcheck", false);
    setStyles(field_, {
        {"left", "0"},
        {"border", "none"},
        {"outline", "none"},
        {"padding", "0 2px"},
        {"white-space", "pre"},
        {"font", css(font)},
        {"color", css(font.color)},
        {"background-color", css(color)},
    });
    setStyles(button_, {
        {"right", "0"},
        {"width", px(buttonWidth)},
        {"background-color", css(forms::colors::clSilver)},
        {"border-left", "1px solid " + css(forms::colors::clGray)},
    });
    button_.set("textContent", std::string("\u25be"));
    setStyle(button_, "text-align", "center");
    setStyle(button_, "font", "12px sans-serif");
    setStyles(list_, {
        {"position", "absolute"},
        {"display", "none"},
        {"overflow-y", "auto"},
        {"z-index", "10"},
        {"border", "1px solid " + css(forms::colors::clBlack)},
        {"background-color", css(color)},
    });
    list_.call<void>("setAttribute", std::string("role"), std::string("listbox"));
    Listener::listen(button_, "pointerdown", [this](val event) {
        event.call<void>("preventDefault");
        if (list_["style"]["display"].as<std::string>() == "none")
            open();
        else
            close();
        field_.call<void>("focus");
    });
    Listener::listen(field_, "keydown", [this](val event) {
        const std::string key = event["key"].as<std::string>();
        const int last = int(items_.size()) - 1;
        if (key == "ArrowDown" && event["altKey"].as<bool>()) {
            open();
        } else if (isOpen() && (key == "ArrowDown" || key == "ArrowUp")) {
            // In the open list the arrows walk the rows; Enter takes the row.
            highlight(std::clamp(highlighted_ + (key == "ArrowDown" ? 1 : -1), 0, last));
        } else if (isOpen() && key == "Enter") {
            const int row = highlighted_;
            close();
            choose(row);
        } else if (key == "ArrowDown") {
            choose(std::min(index_ + 1, last));
        } else if (key == "ArrowUp") {
            choose(std::max(index_ - 1, 0));
        } else if (key == "Escape" || key == "Enter") {
            close();
        } else {
            return;
        }
        event.call<void>("preventDefault");
    });
    Listener::listen(field_, "blur", [this](val) { close(); });
}

void ComboBox::setName(const std::string& name)
{
    ControlElement::setName(name);
    // The edit field has the focus, and a reader speaks the focused element:
    // it bears the list's name, as the list itself does.
    field_.call<void>("setAttribute", std::string("aria-labelledby"), element_["id"]);
}

void ComboBox::setItems(const std::vector<std::string>& items)
{
    items_ = items;
    list_.set("textContent", std::string());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        val row = createElement("div", list_);
        row.call<void>("setAttribute", std::string("role"), std::string("option"));
        setStyles(row, {
            {"height", px(rowHeight_)},
            {"line-height", px(rowHeight_)},
            {"white-space", "pre"},
            {"padding", "0 2px"},
            {"font", css(font_)},
            {"color", css(font_.color)},
        });
        row.set("textContent", items_[i]);
        const int index = int(i);
        Listener::listen(row, "pointerdown", [this, index](val event) {
            event.call<void>("preventDefault");
            close();
            choose(index);
        });
    }
    if (!items_.empty())
        choose(0);
}

void ComboBox::setStartText(const std::string& text)
{
    choose(-1);
    field_.set("value", text);
    field_.set("scrollLeft", 0);
}

void ComboBox::choose(int index)
{
    if (index == index_)
        return;
    index_ = index;
    field_.set("value", index >= 0 ? items_[std::size_t(index)] : std::string());
    // The field shows its text from the first character.
    field_.call<void>("setSelectionRange", 0, 0);
    field_.set("scrollLeft", 0);
    if (onChange)
        onChange();
}

void ComboBox::moved()
{
    const forms::Rect box = bounds();
    setStyle(field_, "width", px(box.width - buttonWidth - 2));
}

void ComboBox::open()
{
    const forms::Point at = form_.originOf(element_);
    const forms::Rect box = bounds();
    const int rows = std::min(visibleRows_, int(items_.size()));
    setStyles(list_, {
        {"left", px(at.x)},
        {"top", px(at.y + box.height)},
        {"min-width", px(box.width)},
        {"height", px(rows * rowHeight_)},
        {"display", "block"},
    });
    highlight(std::max(index_, 0));
}

void ComboBox::close() { setStyle(list_, "display", "none"); }

bool ComboBox::isOpen() const { return list_["style"]["display"].as<std::string>() != "none"; }

void ComboBox::highlight(int row)
{
    val rows = list_["children"];
    for (int i = 0; i < rows["length"].as<int>(); ++i) {
        val item = rows[i];
        const bool lit = i == row;
        setStyle(item, "background-color", lit ? "rgb(48,140,198)" : "transparent");
        setStyle(item, "color", lit ? css(forms::colors::clWhite) : css(font_.color));
        if (lit) {
            val where = val::object();
            where.set("block", std::string("nearest"));
            item.call<void>("scrollIntoView", where);
        }
    }
    highlighted_ = row;
}

}  // namespace domforms
