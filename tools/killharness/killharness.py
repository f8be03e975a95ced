#!/usr/bin/env python3
"""Kills the headless game (SIGKILL) at random moments and checks the save store after each kill.

Each round starts the game on the same data folder with one of the scenarios of a scenario
file (matches that pay rewards, start-up with its save repairs), kills it after a random
time drawn from that scenario's measured run length, and checks:
  - the store opens and passes SQLite's integrity check;
  - every balance is finite and not negative;
  - nothing granted is lost: balances and match counters never go down (no scenario spends);
  - nothing is granted twice: the soft balance never exceeds what the matches that ended
    (by the game's own log, plus the one a kill may have cut short) can have paid;
  - car slots never lose a car, and the equipped slot exists.
Exit status 0 when every check held after every kill.
"""

import argparse
import json
import math
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STORE = "preferences.db"
KIND_STRING, KIND_INT, KIND_FLOAT = 0, 1, 2


def read_store(data_dir):
    """(problems, values) of the store in data_dir; values maps key -> value."""
    path = os.path.join(data_dir, STORE)
    if not os.path.exists(path):
        return [], {}
    problems = []
    connection = sqlite3.connect(path, timeout=5)
    try:
        result = connection.execute("PRAGMA integrity_check").fetchall()
        if result != [("ok",)]:
            problems.append(f"integrity check: {result}")
        values = {key: value for key, kind, value in connection.execute("SELECT key, kind, value FROM preferences")}
    except sqlite3.DatabaseError as error:
        return [f"store unreadable: {error}"], {}
    finally:
        connection.close()
    return problems, values


def cars_in_slots(values):
    slots = {}
    for key, value in values.items():
        if not key.startswith("CarSlot_"):
            continue
        try:
            record = json.loads(value)
        except (TypeError, ValueError):
            slots[key] = "unreadable"
            continue
        car = record.get("_assignedCarId", -1) if isinstance(record, dict) else -1
        if isinstance(car, int) and car >= 0:
            slots[key] = car
    return slots


def game_stats(values):
    try:
        stats = json.loads(values.get("GameStats", "{}"))
    except (TypeError, ValueError):
        return None
    return stats if isinstance(stats, dict) else None


class Checker:
    def __init__(self, max_reward):
        self.max_reward = max_reward
        self.previous = {}
        self.matches_ended = 0

    def check(self, values):
        problems = []
        balances = {k: v for k, v in values.items() if k.startswith("Currency_")}
        for key, value in balances.items():
            if not isinstance(value, (int, float)) or not math.isfinite(value) or value < 0:
                problems.append(f"{key} = {value!r} is not a finite balance of 0 or more")
            elif value + 1e-3 < self.previous.get("balances", {}).get(key, 0.0):
                problems.append(f"{key} went down from {self.previous['balances'][key]} to {value}")
        soft = balances.get("Currency_SoftCurrency", 0.0)
        # One match of slack: a kill can land between its reward's save and its log line.
        if isinstance(soft, (int, float)) and soft > self.max_reward * (self.matches_ended + 1) + 1e-3:
            problems.append(f"Currency_SoftCurrency = {soft} is more than {self.matches_ended} ended matches can pay")
        stats = game_stats(values)
        if stats is None:
            problems.append("GameStats is not a JSON object")
            stats = {}
        for counter in ("GamesStarted", "GamesPlayed", "Wins", "Losses"):
            now, before = stats.get(counter, 0), self.previous.get("stats", {}).get(counter, 0)
            if isinstance(now, int) and now < before:
                problems.append(f"GameStats.{counter} went down from {before} to {now}")
        slots = cars_in_slots(values)
        for key, car in self.previous.get("slots", {}).items():
            if slots.get(key) != car:
                problems.append(f"{key} lost its car {car} (now {slots.get(key)!r})")
        equipped = values.get("EquippedSlot")
        if equipped is not None and slots and f"CarSlot_{equipped}" not in values:
            problems.append(f"the equipped slot {equipped!r} has no record")
        self.previous = {"balances": balances, "stats": stats, "slots": slots}
        return problems


def run_once(binary, scenario, data_dir, seed, kill_after, log_path):
    """Starts the game, kills it after kill_after seconds unless it ended; (killed, seconds, log)."""
    args = [binary] + [os.path.join(ROOT, a) if a.startswith("assets/") else a for a in scenario["args"]]
    args += ["--data-dir", data_dir, "--seed", str(seed)]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    start = time.monotonic()
    with open(log_path, "wb") as log:
        process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, env=env)
        killed = False
        try:
            process.wait(timeout=kill_after)
        except subprocess.TimeoutExpired:
            process.send_signal(signal.SIGKILL)
            process.wait()
            killed = True
    with open(log_path, "r", errors="replace") as log:
        text = log.read()
    return killed, time.monotonic() - start, process.returncode, text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "ci", "app", "carparty"))
    parser.add_argument("--scenarios", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios.json"))
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--data-dir", help="kept afterwards; a fresh temporary folder by default")
    parser.add_argument("--max-reward", type=float, default=300.0, help="the most one match pays")
    args = parser.parse_args()

    with open(args.scenarios) as f:
        scenarios = json.load(f)["scenarios"]
    rng = random.Random(args.seed)
    data_dir = args.data_dir or tempfile.mkdtemp(prefix="carparty_kill_")
    os.makedirs(data_dir, exist_ok=True)
    logs = os.path.join(data_dir, "harness_logs")
    os.makedirs(logs, exist_ok=True)
    checker = Checker(args.max_reward)

    # One whole run per scenario first, on a folder of its own, gives its length.
    lengths = {}
    for scenario in scenarios:
        probe_dir = tempfile.mkdtemp(prefix="carparty_kill_probe_")
        _, seconds, status, text = run_once(args.binary, scenario, probe_dir, args.seed, 600, os.path.join(logs, "probe.log"))
        shutil.rmtree(probe_dir, ignore_errors=True)
        if status != 0:
            print(f"scenario '{scenario['name']}' does not run to its end (status {status}):\n{text[-2000:]}")
            return 1
        lengths[scenario["name"]] = seconds
        print(f"scenario '{scenario['name']}': {seconds:.1f} s a run")

    failures = 0
    kills = 0
    rounds = 0
    while kills < args.kills:
        scenario = rng.choice(scenarios)
        kill_after = rng.uniform(0.05, lengths[scenario["name"]])
        log_path = os.path.join(logs, f"round_{rounds}.log")
        killed, seconds, status, text = run_once(args.binary, scenario, data_dir, rng.randrange(1, 1 << 30), kill_after,
                                                 log_path)
        rounds += 1
        kills += 1 if killed else 0
        checker.matches_ended += text.count("Match ended:")
        problems, values = read_store(data_dir)
        if not killed and status != 0:
            problems.append(f"the run ended with status {status}")
        if "ERROR: AddressSanitizer" in text or "runtime error:" in text or "ERROR: LeakSanitizer" in text:
            problems.append("a sanitizer report")
        problems += checker.check(values)
        state = "killed" if killed else "ended"
        print(f"[{kills}/{args.kills}] {scenario['name']}: {state} after {seconds:.2f} s; "
              f"soft {values.get('Currency_SoftCurrency', 0)}, stats {values.get('GameStats', '{}')}"
              + ("" if not problems else "\n  FAULT: " + "\n  FAULT: ".join(problems)))
        if problems:
            failures += 1
        else:
            os.remove(log_path)
    print(f"{kills} kills in {rounds} runs, {failures} with a broken invariant; data folder {data_dir}")
    if failures == 0 and not args.data_dir:
        shutil.rmtree(data_dir, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
