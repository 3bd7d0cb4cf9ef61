// The knobs' hint in the words of the input at hand: touch wording on a touch screen, and after
// a finger or a pen touches the page; mouse and keyboard wording after a mouse is used.

export function followInput(hint) {
  const show = (touch) => {
    const key = touch ? "knobHintTouch" : "knobHint";
    if (hint.dataset.text === key) return;
    hint.dataset.text = key;
    hint.textContent = window.tundravoxPage.say(key);
  };
  show(window.matchMedia("(pointer: coarse)").matches);
  window.addEventListener("pointerdown", (event) => show(event.pointerType !== "mouse"), { capture: true, passive: true });
}
