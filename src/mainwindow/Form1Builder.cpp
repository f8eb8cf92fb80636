#include "mainwindow/Form1Builder.h"

#include "mainwindow/Form1Layout.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Container.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Picture.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Shape.h"
#include "platform/forms/SpeedButton.h"
#include "simulation/MaterialTables.h"
#include "shared/WindowFont.h"

#include <stdexcept>
#include <string>
#include <vector>

using forms::Control;
using forms::Font;
using form1::Kind;

namespace {
std::string rowError(const std::string& row, const std::string& what)
{
    return "Tabella della finestra di simulazione, riga \"" + row + "\": " + what + ".";
}

// The settings row of a control, which its table must have.
template <typename Row>
const Row* settingsFor(const std::vector<Row>& rows, const std::string& name, const char* table)
{
    for (const Row& row : rows)
        if (row.name == name)
            return &row;
    throw std::logic_error(rowError(name, std::string("manca nella tabella delle ") + table));
}

// A control that a row names, which an earlier row must have made.
Control& existing(const Form1Builder::Controls& controls, const std::string& name, const std::string& row)
{
    const auto found = controls.find(name);
    if (found == controls.end())
        throw std::logic_error(rowError(row, "nomina il controllo sconosciuto \"" + name + "\""));
    return *found->second;
}

template <typename Tables>
std::vector<std::string> itemTexts(const Tables& rows)
{
    std::vector<std::string> texts;
    for (const auto& row : rows)
        texts.emplace_back(row.itemText);
    return texts;
}
}  // namespace

Form1Builder::Controls Form1Builder::build(forms::Form& form, Form1Controls& named)
{
    Controls controls;
    Control& client = form.peer().makeClientScroll();
    controls.emplace("Form1", &client);
    for (const auto& row : form1::controls()) {
        if (controls.contains(row.name))
            throw std::logic_error(rowError(row.name, "il nome compare due volte"));
        Control& parent = existing(controls, row.parent, row.name);
        Control& control = createControl(form, row.name, static_cast<int>(row.kind),
                                         row.parent == "Form1" ? nullptr : &parent, named);
        control.setName(row.name);
        control.setBounds(row.box);
        controls.emplace(row.name, &control);
    }
    for (const auto& hint : form1::hints())
        existing(controls, hint.control, hint.control).setHint(hint.text);
    existing(controls, "Label5", "Label5").setCursor(forms::Screen::crSize);
    std::vector<Control*> order;
    for (const std::string& name : form1::tabOrder())
        order.push_back(&existing(controls, name, name));
    form.peer().setTabOrder(order);
    for (const std::string& name : form1::pointingHandControls())
        existing(controls, name, name);
    for (const auto& row : form1::accessibleNames()) {
        Control& control = existing(controls, row.control, row.control);
        control.describe(row.role, row.name);
        if (!row.caption.empty())
            control.setCaptionedBy(existing(controls, row.caption, row.control));
    }
    bindNames(controls, named);
    return controls;
}

Control& Form1Builder::createControl(forms::Form& form, const std::string& name, int kind, Control* parent,
                                     Form1Controls& named)
{
    forms::FormPeer& window = form.peer();
    switch (static_cast<Kind>(kind)) {
    case Kind::Label: {
        const auto* row = settingsFor(form1::labels(), name, "etichette");
        forms::Label& label = window.addLabel(parent);
        Font font = WindowFont::spec();
        if (row->fontColor.valid)
            font.color = row->fontColor;
        label.setFont(font);
        label.setBackground(parent && parent == named.GroupBox1 ? form1::groupBoxColor : form1::windowColor);
        label.setAlignment(row->alignment);
        label.setCaption(row->caption);
        label.setAutoSize(row->autoSize);   // after the stored caption: loading fits nothing
        return label;
    }
    case Kind::Shape:
        return window.addShape(parent, settingsFor(form1::shapes(), name, "figure")->style);
    case Kind::SpeedButton: {
        forms::SpeedButton& button = window.addSpeedButton(parent);
        const bool scale = name == "bilancia";
        button.setFont(scale ? form1::bilanciaFont : WindowFont::spec());
        button.setCaption(scale ? form1::bilanciaCaption : form1::exitCaption);
        return button;
    }
    case Kind::Picture: {
        forms::Picture& picture = window.addPicture(parent);
        picture.setPicture("floor", true);
        return picture;
    }
    case Kind::Panel:
        return window.addContainer(parent, forms::Container::Kind::Panel, form1::windowColor);
    case Kind::GroupBox: {
        forms::Container& box = window.addContainer(parent, forms::Container::Kind::GroupBox, form1::groupBoxColor);
        named.GroupBox1 = &box;
        return box;
    }
    case Kind::ComboBox: {
        const auto* row = settingsFor(form1::combos(), name, "elenchi");
        forms::ComboBox& combo = window.addComboBox(parent, row->color, row->font, form1::comboRowHeight);
        const bool solids = name == "Ctiposolido";
        combo.setItems(solids ? itemTexts(sim::MaterialTables::solids()) : itemTexts(sim::MaterialTables::liquids()));
        combo.setVisibleRows(row->visibleRows);
        combo.setStartText(row->startText);
        return combo;
    }
    case Kind::ScrollBar: {
        forms::ScrollBar& bar = window.addScrollBar(parent);
        bar.setReadingReversed(form1::barraReadsReversed);
        bar.setRange(form1::barraMin, form1::barraMax);
        bar.setPosition(form1::barraPosition);
        return bar;
    }
    case Kind::Memo: {
        forms::Memo& memo = window.addMemo(parent, form1::noticeColor, form1::noticeFont);
        memo.setLines(form1::noticeLines);
        memo.setVisible(false);
        return memo;
    }
    }
    throw std::logic_error(rowError(name, "tipo di controllo sconosciuto"));
}

void Form1Builder::bindNames(const Controls& controls, Form1Controls& named)
{
    // Every name the window's code uses must be a control of the right kind.
    auto get = [&controls]<typename T>(T*& field, const char* name) {
        field = dynamic_cast<T*>(&existing(controls, name, name));
        if (!field)
            throw std::logic_error(rowError(name, "non è un controllo del tipo atteso"));
    };
    get(named.Label11, "Label11"), get(named.Label2, "Label2"), get(named.Label5, "Label5");
    get(named.Label6, "Label6"), get(named.Label7, "Label7"), get(named.psllabel, "psllabel");
    get(named.nspinta2, "nspinta2"), get(named.nspinta1, "nspinta1"), get(named.vlspostato, "vlspostato");
    get(named.PESOINFO, "PESOINFO"), get(named.lbautore, "lbautore"), get(named.Volumesolido, "Volumesolido");
    get(named.volvuoto, "volvuoto");
    get(named.liquido, "liquido"), get(named.Solido, "Solido"), get(named.spinta, "spinta"), get(named.peso, "peso");
    get(named.bilancia, "bilancia"), get(named.SpeedButton1, "SpeedButton1");
    get(named.Image1, "Image1"), get(named.Panel1, "Panel1"), get(named.GroupBox1, "GroupBox1");
    get(named.Ctiposolido, "Ctiposolido"), get(named.tipol, "tipol");
    get(named.BARRA, "BARRA"), get(named.Memo2, "Memo2");
}
