import { ChevronDown, Pencil } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import { IconButton, useDismiss } from "../../ui";
import type { AccountLine } from "./model";

interface AccountSelectorProps {
  accounts: readonly AccountLine[];
  selectedId: string | null;
  onChoose: (accountId: string | null) => void;
  onEdit: (account: AccountLine) => void;
}

const ALL = "All Accounts";

export function AccountSelector({ accounts, selectedId, onChoose, onEdit }: AccountSelectorProps) {
  const [open, setOpen] = useState(false);
  const wrapperRef = useRef<HTMLDivElement>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useDismiss(wrapperRef, open, close);
  const current = accounts.find((a) => a.id === selectedId)?.name ?? ALL;

  const choose = (accountId: string | null) => {
    setOpen(false);
    buttonRef.current?.focus();
    onChoose(accountId);
  };

  return (
    <div ref={wrapperRef} className="acct-selector">
      <button
        ref={buttonRef}
        type="button"
        className="acct-selector-button"
        aria-haspopup="true"
        aria-expanded={open}
        onClick={() => setOpen((was) => !was)}
      >
        <span className="acct-selector-text">{current}</span>
        <ChevronDown size={16} aria-hidden="true" />
      </button>
      {open && (
        <ul className="acct-selector-menu" aria-label="Accounts">
          <li className="acct-selector-entry">
            <button
              type="button"
              className="acct-selector-choice"
              aria-current={selectedId === null}
              onClick={() => choose(null)}
            >
              {ALL}
            </button>
          </li>
          {accounts.map((account) => (
            <li key={account.id} className="acct-selector-entry">
              <button
                type="button"
                className="acct-selector-choice"
                aria-current={account.id === selectedId}
                onClick={() => choose(account.id)}
              >
                <span>{account.name}</span>
                <span className="acct-selector-kind">
                  {account.kind === "bank" ? account.institution : "Credit Card"}
                </span>
              </button>
              <IconButton
                label={`Edit ${account.name}`}
                icon={<Pencil size={14} aria-hidden="true" />}
                onClick={() => {
                  setOpen(false);
                  onEdit(account);
                }}
              />
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
