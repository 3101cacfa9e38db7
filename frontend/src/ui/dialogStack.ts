// Open dialogs, oldest first. A dialog opened from another one sits on top, and only the top
// one answers Escape, so one key press never closes a whole stack.
const stack: symbol[] = [];

export function pushDialog(id: symbol): void {
  stack.push(id);
}

export function removeDialog(id: symbol): void {
  const index = stack.indexOf(id);
  if (index >= 0) stack.splice(index, 1);
}

export function isTopDialog(id: symbol): boolean {
  return stack[stack.length - 1] === id;
}
