// The pieces a virtualised table draws around its rows.
import { Button } from "./Button";
import { showMoreText } from "./virtualRows";
import "./table.css";

/** Stands in for the rows out of view, so the scroll bar keeps the list's full length. */
export function SpacerRow({ height, colSpan }: { height: number; colSpan: number }) {
  if (height <= 0) return null;
  return (
    <tr aria-hidden="true" className="ui-spacer-row">
      <td colSpan={colSpan} style={{ height }} />
    </tr>
  );
}

/** "Show more (N left)" under a paged list; nothing when every row is shown. */
export function ShowMore({ left, onMore }: { left: number; onMore: () => void }) {
  if (left <= 0) return null;
  return (
    <div className="ui-show-more">
      <Button onClick={onMore}>{showMoreText(left)}</Button>
    </div>
  );
}
