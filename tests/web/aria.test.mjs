// What a screen reader finds on the page, held item by item against what it
// finds in the desktop edition's windows (their accessibility tree, written
// out by the widget tests' dumper): the title, the simulation window with the
// cork at rest, and the information window. Each item is a role, a name, a
// value and a description, in the order a reader walks them; texts are
// compared as read, runs of blanks as one.
//
// chromium: the browser's own tree (the DevTools protocol's, through
// puppeteer). firefox-esr, whose driver gives none: the roles and names the
// page's elements carry, by the rules of ARIA for the few kinds it uses. The
// toolkit's structure (scroll areas' parts, a list's edit field and its
// closed popup) has no counterpart and is left out on both sides.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { desktop } from './desktop.mjs';
import { browserName, launch, serve, site, until } from './site.mjs';

// The toolkit's roles and the ARIA roles that stand for them. A window is the
// page's element of the form, a named region; a label is text, or a note
// where it has a name of its own (see item); the solid's notice a live status.
// (Names: see desktopItems, for the captioned controls.)
const ariaRole = {
  Window: 'region', Dialog: 'dialog', Pane: 'region', Grouping: 'group', StaticText: 'text', Button: 'button',
  ComboBox: 'combobox', ScrollBar: 'scrollbar', Graphic: 'image', EditableText: 'textbox', Notification: 'status',
};
// The roles of the page's tree that a reader meets as one item, its text within.
const itemRoles = new Set(['generic', 'dialog', 'region', 'group', 'note', 'button', 'combobox', 'scrollbar', 'image',
  'img', 'textbox', 'status', 'paragraph', 'text']);
const simplified = text => (text ?? '').replace(/\s+/g, ' ').trim();
// One item as both sides are compared: a label named by its own text is plain
// text, one with a name of its own a note; a button's text is its name, and a
// notice's text is what it says; a description (a hint, the solid's state)
// goes along where there is one.
function item(role, name, value, description) {
  [name, value, description] = [simplified(name), simplified(value), simplified(description)];
  const described = description ? { description } : {};
  if (role === 'text' || role === 'note')
    return { role: name && name !== value ? 'note' : 'text', name: name || value, value, ...described };
  if (role === 'button' || role === 'status') return { role, name: name || value, value: '', ...described };
  return { role, name, value, ...described };
}

// The desktop's items as a reader has them: shown ones, without the toolkit's own parts.
function desktopItems(rows) {
  const items = [];
  let skipBelow = -1;
  for (const row of rows) {
    if (skipBelow >= 0 && row.depth > skipBelow) continue;
    skipBelow = -1;
    if (['ComboBox', 'EditableText'].includes(row.role)) skipBelow = row.depth;
    if (row.role === 'Client' || !row.shown) {
      if (!row.shown) skipBelow = row.depth;
      continue;
    }
    const role = ariaRole[row.role];
    assert.ok(role, `no ARIA role stands for the toolkit's ${row.role}`);
    // ARIA names a captioned control by its caption, where the toolkit gives
    // it a name of its own and the caption as a relation: the desktop's
    // reader says the caption, and so the page's name is the caption's.
    items.push(item(role, row.labelledBy ? row.labelledBy.join(' ') : row.name, row.value, row.description));
  }
  return items;
}

// The page's items from the browser's tree (chromium).
function treeItems(node, items = []) {
  if (!node) return items;
  const textOf = n => (n.role === 'StaticText' ? n.name : (n.children || []).map(textOf).join(' '));
  const role = node.role === 'img' ? 'image' : node.role;
  const named = simplified(node.name);
  if (['note', 'status'].includes(role) || (role === 'generic' && named === '' && isText(node))
    || role === 'paragraph') {
    const text = simplified(textOf(node));
    if (text || named) items.push(item(role === 'status' ? role : 'note', named, text, node.description));
    return items;
  }
  if (role === 'StaticText') {
    items.push(item('text', '', named));
    return items;
  }
  if (itemRoles.has(role) && (role !== 'generic' || named)) {
    const value = role === 'combobox' ? (node.children || []).find(c => c.role === 'textbox')?.value
      : role === 'button' ? textOf(node) : node.value === undefined ? '' : String(node.value);
    items.push(item(role, named, value, node.description));
    if (['combobox', 'button', 'textbox'].includes(role)) return items;
  }
  for (const child of node.children || []) treeItems(child, items);
  return items;
}
function isText(node) {
  return (node.children || []).length > 0
    && node.children.every(c => c.role === 'StaticText' || c.role === 'InlineTextBox' || (c.role === 'generic' && !c.name && isText(c)));
}

// The page's items from its elements (firefox-esr): explicit roles, the
// implicit ones of the tags it uses, names by aria-label or aria-labelledby.
function domItems(rootId) {
  const simplified = text => (text ?? '').replace(/\s+/g, ' ').trim();
  const items = [];
  const implicit = e => ({ BUTTON: 'button', TEXTAREA: 'textbox', P: 'paragraph', IMG: 'image' })[e.tagName]
    || (e.tagName === 'INPUT' ? 'textbox' : null);
  const nameOf = e => {
    const by = e.getAttribute('aria-labelledby');
    // A caption named by its own aria-label gives that name; else its text, line by line.
    const named = c => (c ? c.getAttribute('aria-label') ?? c.innerText ?? c.textContent : '');
    if (by) return by.split(/\s+/).map(id => named(document.getElementById(id))).join(' ');
    return e.getAttribute('aria-label') ?? '';
  };
  const hidden = e => e.getAttribute('aria-hidden') === 'true' || getComputedStyle(e).display === 'none'
    || getComputedStyle(e).visibility === 'hidden';
  const onlyText = e => [...e.children].every(c => !c.getAttribute('role') && !implicit(c) && onlyText(c));
  const walk = e => {
    if (hidden(e)) return;
    let role = e.getAttribute('role') || implicit(e) || 'generic';
    if (role === 'img') role = 'image';
    if (role === 'none' || role === 'presentation') role = 'generic';
    const name = simplified(nameOf(e));
    const description = e.getAttribute('aria-description') ?? '';
    // Each of a label's lines is a block of its own: read apart, as a reader does.
    const text = simplified(e.innerText ?? e.textContent);
    if (['note', 'status', 'paragraph'].includes(role) || (role === 'generic' && !name && onlyText(e) && text)) {
      if (text || name) items.push({ role: role === 'status' ? role : 'note', name, value: text, description });
      return;
    }
    if (role !== 'generic' || name) {
      const value = role === 'combobox' ? e.querySelector('input')?.value
        : role === 'button' ? text
          : role === 'scrollbar' ? e.getAttribute('aria-valuenow') ?? ''
            : role === 'textbox' ? e.value : '';
      items.push({ role, name, value, description });
      // What these hold is theirs (an image's children are presentational).
      if (['combobox', 'button', 'textbox', 'image'].includes(role)) return;
    }
    for (const child of e.children) walk(child);
  };
  walk(document.getElementById(rootId));
  return items;
}

// Where the two lists part, item by item.
function differences(page, desk) {
  const lines = [];
  for (let i = 0; i < Math.max(page.length, desk.length); i++) {
    const a = page[i], b = desk[i];
    if (JSON.stringify(a) !== JSON.stringify(b))
      lines.push(`#${i}: page ${JSON.stringify(a)}, desktop ${JSON.stringify(b)}`);
  }
  return lines;
}

describe(`the page's accessibility tree against the desktop's (${browserName})`, () => {
  let server, browser, page, trees;

  before(async () => {
    trees = desktop('tree');
    server = await serve(site);
    browser = await launch();
    page = await browser.newPage();
    await page.goto(server.url);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  const items = async id => {
    if (browserName !== 'firefox') {
      const root = await page.$(`#${id}`);
      return treeItems(await page.accessibility.snapshot({ root, interestingOnly: false }));
    }
    return (await page.evaluate(domItems, id)).map(row => item(row.role, row.name, row.value, row.description));
  };
  const compare = async (id, tree) => {
    const shown = await items(id), expected = desktopItems(tree);
    const differ = differences(shown, expected);
    assert.deepEqual(differ, [], `${differ.length} items differ:\n${differ.join('\n')}`);
  };

  it('reads the title as the desktop does', async () => {
    await until(page, () => document.querySelector('#formPresenta p:nth-child(6)'), 'the title\'s texts');
    await compare('formPresenta', trees.title);
  });

  it('reads the simulation window with the cork at rest as the desktop does', async () => {
    await page.mouse.click(300, 600);
    await until(page, () => document.getElementById('Form1')?.style.display === 'block', 'the simulation window');
    // The start-up rate is 200 ms a step: about ten seconds to the cork's rest.
    await until(page, () => document.querySelector('#Form1 [data-name="Solido"]').getAttribute('aria-description')
      ?.includes('galleggia'), 'the cork at rest', 30000);
    await compare('Form1', trees.simulation);
  });

  it('reads the information window as the desktop does', async () => {
    await page.click('#Form1 [data-name="Label5"]');
    await until(page, () => document.getElementById('Archimede')?.style.display === 'block', 'the information window');
    await compare('Archimede', trees.information);
  });
});
