import { Bell } from "lucide-react";
import { useCallback, useId, useRef, useState } from "react";
import { IconButton } from "../../ui/IconButton";
import { useDismiss } from "../../ui/useDismiss";
import type { AttentionNotification } from "./notifications";
import "./notifications.css";

interface AlertsMenuProps {
  notifications: readonly AttentionNotification[];
  onOpenTab: (tab: string) => void;
}

// Read marks are kept by id for as long as the page is open: a notification derived again from
// a fresh summary stays read, and one that is new since shows up unread.
export function AlertsMenu({ notifications, onOpenTab }: AlertsMenuProps) {
  const [open, setOpen] = useState(false);
  const [read, setRead] = useState<ReadonlySet<string>>(() => new Set());
  const box = useRef<HTMLDivElement>(null);
  const headingId = useId();
  const close = useCallback(() => setOpen(false), []);
  useDismiss(box, open, close);

  const unread = notifications.filter((n) => !read.has(n.id));
  const markRead = (ids: readonly string[]) => setRead((was) => new Set([...was, ...ids]));

  const choose = (notification: AttentionNotification) => {
    markRead([notification.id]);
    setOpen(false);
    onOpenTab(notification.tab);
  };

  return (
    <div className="ntf" ref={box}>
      <IconButton
        label="Alerts"
        className="ntf-bell"
        icon={
          <>
            <Bell size={18} aria-hidden="true" />
            {unread.length > 0 && <span className="ntf-dot" data-testid="alerts-unread-dot" aria-hidden="true" />}
          </>
        }
        aria-haspopup="true"
        aria-expanded={open}
        onClick={() => setOpen((was) => !was)}
      />
      {open && (
        <section className="ntf-panel" aria-labelledby={headingId}>
          <div className="ntf-head">
            <h2 id={headingId} className="ntf-title">
              Notifications
            </h2>
            {unread.length > 0 && <span className="ntf-badge">{`${unread.length} new`}</span>}
            {unread.length > 0 && (
              <button
                type="button"
                className="ntf-mark"
                title="Mark all as read"
                onClick={() => markRead(unread.map((n) => n.id))}
              >
                Mark all read
              </button>
            )}
          </div>
          {unread.length === 0 ? (
            <p className="ntf-empty">You're all caught up.</p>
          ) : (
            <ul className="ntf-list">
              {unread.map((notification) => (
                <li key={notification.id}>
                  <button
                    type="button"
                    className="ntf-item"
                    data-tone={notification.tone}
                    onClick={() => choose(notification)}
                  >
                    <span className={`ntf-item-dot ntf-tone-${notification.tone}`} aria-hidden="true" />
                    <span className="ntf-item-text">
                      <span className="ntf-item-title">{notification.title}</span>
                      <span className="ntf-item-description">{notification.description}</span>
                      <span className="ntf-item-time">{notification.time}</span>
                    </span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </section>
      )}
    </div>
  );
}
