#!/usr/bin/env python3
"""Prints the banks' questions for blind readers: shuffled together, without block, note or mark.

Each question gets an opaque id; the key that ties ids to questions is written to a separate file that
readers never see. rating_table.py turns the readers' ratings back into a table per bank and block.

    tools/rating/blind_sheet.py --out DIR [--sheets N] [--seed S] data/questions/*.src
writes DIR/sheet-1.txt .. sheet-N.txt (for readers) and DIR/key.tsv (for the table).
"""
import argparse
import os
import random


def questions(path):
    with open(path, encoding='utf-8') as f:
        for line in f:
            fields = line.rstrip('\r\n').split('*')
            if len(fields) < 7:
                continue
            yield fields[0], [a.lstrip('#') for a in fields[2:6]]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('banks', nargs='+', help='bank sources (plain UTF-8 lines)')
    ap.add_argument('--out', required=True, help='folder for the sheets and the key')
    ap.add_argument('--sheets', type=int, default=1, help='how many sheets to split the questions into')
    ap.add_argument('--seed', type=int, default=None, help='shuffle seed (default: a fresh one)')
    args = ap.parse_args()

    rng = random.Random(args.seed)
    items = [q for bank in args.banks for q in questions(bank)]
    rng.shuffle(items)
    ids = rng.sample(range(10000, 100000), len(items))  # opaque: says nothing about bank or line
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, 'key.tsv'), 'w', encoding='utf-8') as key:
        for qid, (text, _) in zip(ids, items):
            key.write(f'Q{qid}\t{text}\n')
    per = -(-len(items) // args.sheets)
    for s in range(args.sheets):
        chunk = list(zip(ids, items))[s * per:(s + 1) * per]
        with open(os.path.join(args.out, f'sheet-{s + 1}.txt'), 'w', encoding='utf-8') as out:
            for qid, (text, answers) in chunk:
                out.write(f'Q{qid} {text}\n')
                out.write('    ' + '   '.join(f'{l}) {a}' for l, a in zip('ABCD', answers)) + '\n')
    print(f'{len(items)} questions in {args.sheets} sheet(s) in {args.out}')


if __name__ == '__main__':
    main()
