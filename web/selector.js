// The radiator selector's list as an ARIA combobox: the field completes as typed (typing.js),
// and the button opens a list of every item, so that a finger reaches either in two taps.
// Keyboard: Alt+Down or Down opens, Up and Down move, Enter chooses, Escape and Tab close.
export class SelectorList {
  // `state`: the page's state, which keeps the selector's text and item; `field`: the
  // combobox's text; `button`: the one that opens the list; `list`: the listbox.
  constructor({ state, field, button, list }) {
    this.state = state;
    this.field = field;
    this.button = button;
    this.list = list;
    this.options = [...list.querySelectorAll('[role="option"]')];
    this.active = -1;
    button.addEventListener('click', () => (this.isOpen() ? this.close() : this.open()));
    // A tap on the button or the list keeps the focus where it was, so that a phone's keyboard
    // neither opens nor closes for it.
    for (const element of [button, list]) {
      element.addEventListener('pointerdown', (event) => event.preventDefault());
      element.addEventListener('mousedown', (event) => event.preventDefault());
    }
    this.options.forEach((option, index) => {
      option.addEventListener('click', () => this.choose(index));
    });
    field.addEventListener('keydown', (event) => this.key(event));
    field.addEventListener('blur', () => this.close());
    state.subscribe((changed) => {
      if (changed.has('selector')) {
        this.showItem();
      }
    });
    document.addEventListener('pointerdown', (event) => {
      if (this.isOpen() && !field.parentElement.contains(event.target)) {
        this.close();
      }
    });
  }

  isOpen() {
    return !this.list.hidden;
  }

  open() {
    this.list.hidden = false;
    for (const element of [this.field, this.button]) {
      element.setAttribute('aria-expanded', 'true');
    }
    this.activate(Math.max(0, this.state.selector.item));
  }

  close() {
    this.list.hidden = true;
    for (const element of [this.field, this.button]) {
      element.setAttribute('aria-expanded', 'false');
    }
    this.field.removeAttribute('aria-activedescendant');
    this.activate(-1);
  }

  activate(index) {
    this.active = index;
    this.options.forEach((option, i) => option.classList.toggle('active', i === index));
    if (index >= 0) {
      this.field.setAttribute('aria-activedescendant', this.options[index].id);
      this.options[index].scrollIntoView({ block: 'nearest' });
    }
  }

  // An item chosen from the list: its text, all of it selected, as a combo box shows it.
  choose(index) {
    const text = this.state.items[index];
    this.state.selectorEdited({ text, selectionStart: 0, selectionEnd: text.length,
      item: index }, { selection: true });
    this.close();
  }

  showItem() {
    const { item } = this.state.selector;
    this.options.forEach((option, i) => option.setAttribute('aria-selected', String(i === item)));
  }

  key(event) {
    const open = this.isOpen();
    const last = this.options.length - 1;
    switch (event.key) {
      case 'ArrowDown':
        if (!open) {
          this.open();
        } else if (!event.altKey) {
          this.activate(Math.min(last, this.active + 1));
        }
        break;
      case 'ArrowUp':
        if (!open) {
          this.open();
        } else {
          this.activate(Math.max(0, this.active - 1));
        }
        break;
      case 'Enter':
        if (!open || this.active < 0) {
          return;
        }
        this.choose(this.active);
        break;
      case 'Escape':
        if (!open) {
          return;
        }
        this.close();
        break;
      default:
        return;
    }
    event.preventDefault();
  }
}
