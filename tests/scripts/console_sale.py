#!/usr/bin/env python3
"""One sale of the first mart played through the automation console, by commands only.

Starts `cornermart --headless --console --save-dir DIR --seed 1` on a fresh save, walks to the
first buy zone and buys it, carries bread from the oven to the bread shelf, waits for a
customer to queue, serves it at the desk and collects the bills, checking the state snapshot
after every step. Exits 0 when the sale went through, 1 with the failed check otherwise.

    python3 tests/scripts/console_sale.py --binary build/cornermart --save-dir /tmp/sale
"""

import argparse
import json
import os
import select
import subprocess
import sys

BREAD = 1
FIRST_ZONE = "Buy Zones/Bread Shelf Zone"
NEXT_ZONE = "Buy Zones/Orange Tree Zone"
OVEN_PILE = "Machines/Bread Oven/Output"
BREAD_SHELF = "Shelves/Bread Shelf Area/Bread Shelf/Pile"
DESK = "Checkout/Cashier Desk"
MONEY = "Checkout/Cashier Desk/Money"
# Real seconds an answer may take before the game counts as hung.
ANSWER_TIMEOUT = 60
# An ad network that never fills: no ad covers the mart while the script plays.
ADS_WITHOUT_FILL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                                "ads-without-fill.json")


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


class Console:
    """The game's console over its pipes: one command out, one answer back."""

    def __init__(self, binary, save_dir):
        self.log = open(os.path.join(save_dir, "console.log"), "w")
        self.process = subprocess.Popen(
            [binary, "--headless", "--console", "--save-dir", save_dir, "--seed", "1",
             "--ad-network", ADS_WITHOUT_FILL],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True)

    def send(self, command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        ready, _, _ = select.select([self.process.stdout], [], [], ANSWER_TIMEOUT)
        check(ready, f"no answer to {command} within {ANSWER_TIMEOUT} s")
        line = self.process.stdout.readline()
        check(line, f"the console ended before answering {command}")
        answer = json.loads(line)
        check(answer.get("ok") is True, f"{command} failed: {answer.get('error')}")
        return answer

    def state(self):
        return self.send({"cmd": "state"})["state"]

    def advance(self, seconds):
        return self.send({"cmd": "advance", "seconds": seconds})

    def walk(self, to):
        answer = self.send({"cmd": "walk", "to": to, "timeout": 20})
        check(answer["arrived"], f"the player did not reach {to}")
        return answer

    def wait_until(self, done, seconds, what, step=0.25):
        """Advances in small steps until done(state) holds; the last state."""
        waited = 0.0
        while True:
            state = self.state()
            if done(state):
                return state
            check(waited < seconds, f"{what} within {seconds} s of game time")
            self.advance(step)
            waited += step

    def quit(self):
        self.send({"cmd": "quit"})
        code = self.process.wait(timeout=ANSWER_TIMEOUT)
        self.log.close()
        check(code == 0, f"the console exited with {code}")

    def kill(self):
        self.process.kill()
        self.process.wait()
        self.log.close()


def pile(state, path):
    for candidate in state["piles"]:
        if candidate["path"] == path:
            return candidate
    raise CheckFailed(f"no pile {path} in the snapshot")


def zone(state, path):
    for candidate in state["zones"]:
        if candidate["path"] == path:
            return candidate
    raise CheckFailed(f"no zone {path} in the snapshot")


def desk(state):
    for candidate in state["desks"]:
        if candidate["path"] == DESK:
            return candidate
    raise CheckFailed(f"no desk {DESK} in the snapshot")


def customers_in(state, name):
    return [customer for customer in state["customers"] if customer["state"] == name]


def wait_for_the_mart(console):
    state = console.wait_until(
        lambda s: s["scene"] == "Map 0" and s["player"] and "LoadingGUI" not in s["screens"],
        15, "the mart shows", step=0.5)
    check(state["coin"] == 10, f"a fresh save starts with 10 coins, not {state['coin']}")
    check(state["player"]["stack"] == [], "the player starts empty-handed")
    check(zone(state, FIRST_ZONE)["unlocked"] and not zone(state, FIRST_ZONE)["bought"],
          "the first zone is on sale")
    check(not zone(state, NEXT_ZONE)["unlocked"], "the next zone waits for the first")


def buy_the_first_zone(console):
    console.walk(FIRST_ZONE)
    state = console.wait_until(lambda s: zone(s, FIRST_ZONE)["bought"], 5, "the zone is paid")
    bought = zone(state, FIRST_ZONE)
    check(bought["remaining"] == 0, f"nothing is left to pay: {bought}")
    check(state["coin"] == 3, f"7 of the 10 coins paid the zone, {state['coin']} left")
    check(state["mapCoinUsed"] == 7, f"the map counts 7 coins used: {state['mapCoinUsed']}")
    check(zone(state, NEXT_ZONE)["unlocked"], "buying the first zone unlocks the next")
    shelf = pile(state, BREAD_SHELF)
    check(shelf["product"] == BREAD and shelf["count"] == 0, f"an empty bread shelf: {shelf}")


def fetch_bread(console):
    # Objects answer to their unique id as well as to their path.
    console.walk(pile(console.state(), OVEN_PILE)["id"])
    state = console.wait_until(lambda s: len(s["player"]["stack"]) == 3, 20,
                               "a new player carries three loaves")
    check(state["player"]["stack"] == [BREAD] * 3, f"bread only: {state['player']['stack']}")
    on_shelf = pile(state, BREAD_SHELF)["count"]
    console.walk(BREAD_SHELF)
    state = console.wait_until(lambda s: s["player"]["stack"] == [], 5, "the loaves are shelved")
    # Customers may already be taking from the shelf, but never more than was put there.
    check(pile(state, BREAD_SHELF)["count"] <= on_shelf + 3, "at most three loaves arrived")


def stock_until_someone_queues(console):
    for _ in range(8):
        state = console.wait_until(
            lambda s: customers_in(s, "QueingState") or (
                pile(s, BREAD_SHELF)["count"] == 0 and customers_in(s, "BuyingState")),
            60, "a customer queues or waits for bread", step=1.0)
        queued = customers_in(state, "QueingState")
        if queued:
            return queued[0]
        fetch_bread(console)
    raise CheckFailed("nobody queued after eight trips of bread")


def serve_at_the_desk(console, buyer):
    units = 0
    payment = 0
    for order in buyer["orders"]:
        check(order["product"] == BREAD, f"only bread is on sale yet: {buyer}")
        check(order["current"] == order["total"], f"a queued customer has all it wanted: {buyer}")
        units += order["total"]
        payment += order["total"] * order["price"]
    check(buyer["carrying"] == units, f"the goods are in its hands: {buyer}")
    console.walk(DESK)
    state = console.state()
    check(desk(state)["playerAtTill"], "the player works the till")
    bills_before = desk(state)["money"]
    console.wait_until(lambda s: desk(s)["packing"], 30, "the customer reaches the till")
    console.wait_until(lambda s: customers_in(s, "GoHomeState"), 10,
                       "the packed customer turns for home with its box")
    # One bill per coin of the goods' prices, laid out once the box has landed.
    console.wait_until(lambda s: desk(s)["money"] >= bills_before + payment, 5,
                       f"{payment} more bills on the money pile")
    return payment


def collect_the_bills(console, payment):
    state = console.state()
    coins_before = state["coin"]
    earned_before = state["totalCoinEarned"]
    bills = desk(state)["money"]
    check(bills >= payment, f"the pile holds the payment: {bills} bills")
    console.walk(MONEY)
    state = console.wait_until(lambda s: desk(s)["money"] == 0, 10, "every bill is picked up")
    check(state["coin"] == coins_before + bills, f"a coin a bill: {coins_before} + {bills} "
          f"expected, {state['coin']} held")
    check(state["totalCoinEarned"] == earned_before + bills, "the earnings count every bill")
    check(state["mapCoinEarned"] == state["totalCoinEarned"], "all of it was earned in map 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--save-dir", required=True)
    arguments = parser.parse_args()
    os.makedirs(arguments.save_dir, exist_ok=True)
    console = Console(arguments.binary, arguments.save_dir)
    try:
        wait_for_the_mart(console)
        buy_the_first_zone(console)
        fetch_bread(console)
        buyer = stock_until_someone_queues(console)
        payment = serve_at_the_desk(console, buyer)
        collect_the_bills(console, payment)
        console.quit()
    except CheckFailed as failure:
        console.kill()
        print(f"console_sale: {failure}", file=sys.stderr)
        return 1
    print("console_sale: one sale played through the console")
    return 0


if __name__ == "__main__":
    sys.exit(main())
