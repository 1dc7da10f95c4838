"""Where the collector keeps what it takes: one small interface, SQLite as the embedded default.

A store takes whole batches (a batch is counted once, by its id, however often it arrives),
answers the summary page, and lists every report for export as newline-delimited JSON.
"""

import json
import sqlite3
import threading
import time


class Store:
    """The storage interface of the collector."""

    def add_batch(self, batch):
        """Stores a checked batch (a dict with "batch", "client", "game", "dropped", "reports").
        Returns the number of reports stored, or None when the batch id was stored before."""
        raise NotImplementedError

    def summary(self):
        """Levels started, completed and failed per level, coins by source, upgrades bought,
        and the totals (batches, reports, dropped)."""
        raise NotImplementedError

    def reports(self):
        """Every report, in arrival order, as (batch id, client, report dict)."""
        raise NotImplementedError

    def close(self):
        pass


class SqliteStore(Store):
    """One SQLite file; a batch and its reports go in one transaction."""

    SCHEMA = """
    CREATE TABLE IF NOT EXISTS batches (
        id TEXT PRIMARY KEY, client TEXT NOT NULL, game TEXT NOT NULL, received REAL NOT NULL,
        reports INTEGER NOT NULL, dropped INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS reports (
        batch TEXT NOT NULL, idx INTEGER NOT NULL, kind TEXT, level INTEGER, body TEXT NOT NULL,
        PRIMARY KEY (batch, idx));
    CREATE INDEX IF NOT EXISTS reports_kind ON reports (kind, level);
    """

    def __init__(self, path):
        self._lock = threading.Lock()
        self._db = sqlite3.connect(path, check_same_thread=False, isolation_level=None)
        self._db.execute("PRAGMA journal_mode=WAL")
        self._db.execute("PRAGMA synchronous=NORMAL")
        self._db.executescript(self.SCHEMA)

    def add_batch(self, batch):
        reports = batch["reports"]
        rows = []
        for index, report in enumerate(reports):
            level = report.get("level")
            rows.append((batch["batch"], index, str(report.get("kind", "")),
                         level if isinstance(level, int) else None,
                         json.dumps(report, separators=(",", ":"), sort_keys=True)))
        with self._lock:
            self._db.execute("BEGIN IMMEDIATE")
            try:
                cursor = self._db.execute(
                    "INSERT OR IGNORE INTO batches VALUES (?, ?, ?, ?, ?, ?)",
                    (batch["batch"], batch["client"], batch["game"], time.time(), len(reports), batch["dropped"]))
                if cursor.rowcount == 0:
                    self._db.execute("ROLLBACK")
                    return None
                self._db.executemany("INSERT INTO reports VALUES (?, ?, ?, ?, ?)", rows)
                self._db.execute("COMMIT")
            except BaseException:
                self._db.execute("ROLLBACK")
                raise
        return len(reports)

    def _rows(self, sql, args=()):
        with self._lock:
            return self._db.execute(sql, args).fetchall()

    def summary(self):
        levels = {}
        for kind, level, count in self._rows(
                "SELECT kind, level, COUNT(*) FROM reports WHERE kind IN "
                "('level_start', 'level_complete', 'level_fail') GROUP BY kind, level"):
            entry = levels.setdefault(level, {"started": 0, "completed": 0, "failed": 0})
            entry[{"level_start": "started", "level_complete": "completed", "level_fail": "failed"}[kind]] = count
        coins = {}
        upgrades = {}
        for (body,) in self._rows("SELECT body FROM reports WHERE kind = 'transaction'"):
            report = json.loads(body)
            source = str(report.get("source", ""))
            amount = report.get("amount", 0)
            amount = amount if isinstance(amount, int) else 0
            key = "%s (%s)" % (source, report.get("currency", ""))
            coins[key] = coins.get(key, 0) + amount
            # A step bought is paid for: "incremental_" + id + "_payout".
            if source.startswith("incremental_") and source.endswith("_payout"):
                upgrade = source[len("incremental_"):-len("_payout")]
                upgrades[upgrade] = upgrades.get(upgrade, 0) + 1
        (batches, dropped), = self._rows("SELECT COUNT(*), COALESCE(SUM(dropped), 0) FROM batches")
        (reports,), = self._rows("SELECT COUNT(*) FROM reports")
        (clients,), = self._rows("SELECT COUNT(DISTINCT client) FROM batches")
        return {
            "batches": batches, "reports": reports, "dropped": dropped, "clients": clients,
            "levels": [dict(level=level, **levels[level]) for level in sorted(levels, key=lambda l: (l is None, l))],
            "coins_by_source": dict(sorted(coins.items())),
            "upgrades_bought": dict(sorted(upgrades.items())),
        }

    def reports(self):
        for batch, client, body in self._rows(
                "SELECT r.batch, b.client, r.body FROM reports r JOIN batches b ON b.id = r.batch "
                "ORDER BY b.received, r.batch, r.idx"):
            yield batch, client, json.loads(body)

    def close(self):
        with self._lock:
            self._db.close()
