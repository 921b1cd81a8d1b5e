// One full reprice of a 200-line point-of-sale cart: every promotion kind, an order discount, an
// order coupon and lines sold under a tax contract. Goal: within twice its anchor. Beside it, its
// anchor: the same cart priced on the project's fixed-point values (parsed once from the texts,
// figures to text once at the end).
// Measured (Release, loaded 15-core machine, one pinned core, CPU time, median of 3, three rounds
// each back to back): 0.43 to 0.52 ms beside an anchor of 0.055 to 0.068 ms, against 0.47 to
// 0.56 ms before short mantissas were added, multiplied and rounded inline, texts were written
// straight into their fields and short texts read in one pass (4.2 million instructions a reprice
// then, 3.5 million now). What is left is spread thin: about 4,400 texts (a fifth of the time), 3,300
// roundings, 1,500 quotients and 1,800 readings of input texts, against three texts per line in the
// anchor.
// The priced lines now keep their figures as numbers and write a text only when it is read
// (DecimalFigure): 4,430 texts a reprice went down to 780, those of the tax snapshots. Callgrind,
// one reprice: 3.52 million instructions before, 2.79 million after, the anchor 0.57 million.
// Pinned core, CPU time, median of 5 runs of each, alternated: 432 us (anchor 59 us, 7.1x) before,
// 392 us (anchor 63 us, 6.2x) after. What is left is spread over the arithmetic of variable-scale
// decimals (roundings and quotients, about a third), the tax snapshots' splits and their texts and
// copies (a quarter), the reading of input texts (1,840 a reprice) and building some 370 values
// of over a kilobyte each.
// The tax snapshots now keep their amounts and their items' amounts as numbers (written as text
// when read), and an add-on item's price is read once: callgrind, one reprice, 2.78 million
// instructions before, 2.57 million after (anchor about 0.6 million). On a core shared with a loaded
// machine (load 35 on 15 cores), best of 5 alternated runs: 384 us before, 343 us after, anchor 53 us.
// New values and figures are no longer zero-filled before their members' defaults, a promotion
// item's retail price is read once, a rounding of a mantissa below 2^63 is one inline division
// and a widened quotient term is checked by a table: callgrind, one reprice, 2.57 million
// instructions before, 2.26 million after (with the values' destruction about 2.70 and 2.39
// million; the anchor's loop about 0.56 million: 4.8x before, 4.3x after). Pinned core, load 12 on
// 15 cores, CPU time, best of 15, three alternated runs: 320 to 331 us before, 301 to 308 us
// after, the anchor 49 to 54 us (about 6x both times: what went were mostly cheap instructions).
// Calling a constant division from a table in place of the rounding's one machine division cost
// 25,000 instructions and 10 us more. What is left: the tax snapshots (a third: two splits, their items and
// the values' copies of them), the quotients (1,500, each one or two 128-bit divisions), the building and
// freeing of 365 values of 1.7 KB, and 1,500 readings of input texts.
// A number now holds its GMP mantissa by one counted pointer (32 bytes, was 48), a figure keeps a
// short text in its mantissa's room (32 bytes, was 64; a value 1.1 KB), a cut quotient that ends a
// place or two after the cut is carried on rather than divided again exactly, and the priced values
// keep their amounts in their own figures instead of a second set beside them. Callgrind, one warm
// reprice with the values' destruction: 2.41 million instructions before, 2.22 million after, the
// anchor 0.63 million (3.8x before, 3.5x after). Pinned core on a loaded machine (load 40 to 70 on
// 15 cores), CPU time, best of 9, three alternated runs: 302 to 322 us before, 251 to 266 us after,
// the anchor 49 to 54 us (about 6x before, 5x after). Still to go for 2x: the variable-scale
// arithmetic itself (3,200 out-of-line roundings, products and quotients, each one or two machine
// divisions), the tax snapshots' splits and their three lists a snapshot, and 1,380 readings of input
// texts.
// A wide mantissa times a narrow one is two 64-bit multiplications (no signed 128-bit overflow
// routine) and a tax split reads its rates once, as fractions, with its divisor: callgrind, one
// reprice, 2.10 million instructions before, 2.05 million after (the values' destruction, about 8%
// of the time, apart). Pinned core, CPU time, median of 7, two alternated runs: 246 to 260 us
// before, 246 to 253 us after, the anchor 51 to 54 us (4.8x). What is left is the form itself: each
// of some 3,200 steps builds a 32-byte number in memory behind two range checks (about 50
// instructions a step inline, 100 to 300 out of line), where the anchor's loop keeps one register.
// The tax snapshots split over the rates each selection read when it was made, keep their component
// taxes in place and make their items and tax components once; each rate text of the cart is worked
// out once and a quantity of 1 multiplies nothing: callgrind, one reprice, 2.05 million
// instructions before, 1.90 million after; 560 allocations a reprice before, 411 after. Pinned
// core, CPU time, median of 7, two alternated runs: 258 to 288 us before, 243 to 256 us after, the
// anchor 53 to 54 us (4.5x). About half of what is left is the variable-scale arithmetic itself
// (some 1,500 quotients and 3,000 roundings and wide products); each snapshot line splits twice,
// with and without its discount share.
// Numbers and figures are now copied word by word through general registers (the compiler loaded
// two words just stored one by one with one 16-byte load, which waits for both stores: some
// fifteen cycles, thousands of times a reprice), a reused value is no longer zeroed in the figures
// every reprice sets, values point to their rate's forms and a one-item unit price is the price
// itself. Pinned core, CPU time, median of 15 runs in three alternated rounds: 202 to 204 us
// before, 189 to 192 us after, the anchor 49 to 51 us (4.0x before, 3.8x after); callgrind counts
// slightly more instructions after (1.87 million against 1.84): what went were stalls. A reprice
// costs about 1 us a line from 12 to 800 lines, so nothing waits on memory. Dividing wide mantissas
// by powers of ten with reciprocals instead of the machine's 128-by-64-bit division (about 12
// cycles here) was no faster. What is left is the arithmetic itself, spread thin: out-of-line
// roundings (about 6,900 a reprice), quotients (each one to three machine divisions), the two tax
// splits of a snapshot line, and some 1,800 texts read from the cart.
// A whole quantity now multiplies as a whole number (its products keep their factor's scale, so
// the rounding after them has nothing to do), a rounding tests the scale inline before it calls
// out, and a snapshot's selection texts and components are written only where they differ from
// the last reprice's: out-of-line roundings 6,700 a reprice before, 2,200 after; callgrind, one
// reprice, 1.87 million instructions before, 1.74 million after. Pinned core, CPU time, median of
// 5, alternated: 189 to 190 us before, 173 to 181 us after, the anchor 49 to 52 us (3.8x before,
// 3.5x after). Writing the cart's names and rates into a value only where they changed measured
// no better. What is left is unchanged in kind: the quotients, the wide products of the order
// discount's rate and factor (scale 20, past 64 bits), and the two splits of a snapshot line.
// The anchor now computes what the reprice yields and its readers use, priced as the reprice
// prices it: every value (200 lines and their 165 promotion items; a gift's items free, an add-on's
// main items at full price and only the add price shared over its set, counted once, a bundle's
// price shared per bundle), a price drop's percent, each value's share of the order discount
// (whose base counts a presale at its full price) with and without tax and its unit price after
// it, its tax at its rate, or under a selection its component taxes and its split without the
// share in currency units, and the coupon (10 % of the listed values' positive totals) shared by
// those totals, the last taking the remainder. Each text of the cart is read once, the coupon's
// list sorted once and searched, no text written; its setup checks every value's total, tax and
// coupon share against the reprice's. Pinned core, CPU time, median of 7, four alternated rounds:
// the earlier anchor (three texts a line) 50 to 51 us, this one 37 to 38 us (over half of it
// reading the cart's texts); the reprice 178 to 179 us (3.5x the earlier anchor, 4.8x this one).
// A cart whose amount texts have at most 9 places and lie below 10^9 now has its figures worked
// out in one pass over 128-bit integers at the places each step keeps (fixed_point_reprice.cpp),
// every rounding and cut taken as the decimal steps take them; past that form the decimal steps
// run as before, and the tax snapshots are split from the pass's figures on decimals. Pinned core,
// CPU time, median of 7, three alternated rounds: 173 to 175 us before, 144 to 145 us after, the
// anchor 37 to 38 us (4.6x before, 3.9x after). The pass alone (BM_FixedPointFigures200Lines)
// takes 60 us, half as long again as the anchor: its 128-bit quotients and roundings (one machine
// division each past 64 bits) and the reading of 1,500 texts. The rest is writing the values'
// texts, children and figures (about 30 us) and the tax snapshots' two splits on decimals (about
// 40 us); those two are what stands between this and twice the anchor.
// The pass now splits the tax snapshots too, at the currency's places in 128-bit integers (the
// decimal split takes over a split past the form): pinned core, CPU time, median of 7, two
// alternated rounds: 145 to 147 us before, 136 to 137 us after, the anchor 37 to 38 us (3.6x); the
// pass with its splits (BM_FixedPointFigures200Lines) 77 us, was 59 us without them.
// The pass rounds a mantissa below 2^64 by a reciprocal, tests a quotient's end in 64 bits and
// reads an amount text in one pass; each value is written with its tax snapshot in one go:
// pinned core, median of 7, two alternated rounds: 136 us before, 127 to 128 us after (the pass
// 76 us before, 72 us after), the anchor 37 to 38 us (3.4x). The pass's splits are read into
// one reused split in place of a new one per snapshot: 128 to 129 us before, 124 to 125 us after.
// A value written from the fixed-point figures no longer resets the figures they set: 125 to 126 us
// before, 124 us after. All told, against the pass without snapshots (three alternated rounds,
// median of 7): 143 to 146 us then, 124 to 127 us now, the anchor 37 to 38 us (3.3x). What stands
// between this and twice the anchor: the pass itself (72 us with its splits: its 128-bit quotients
// and roundings, some 1,300 texts read, the split's two quotients and four roundings a snapshot),
// and writing 365 values of 1.1 KB (about 50 us: the first touch of each value, a dozen texts
// copied into it, the snapshots' selection texts and components compared before they are written).
// The pass's lists keep their room from one reprice to the next and a reused value starts over as
// it is written (its memory gone over once, a "0" left as it is): pinned core, median of 7, two
// alternated rounds: 124 us before, 118 us after, the pass 72 to 76 us, the anchor 38 us (3.1x).
// A snapshot's amounts are set straight from the pass's mantissas, with no decimal split between:
// 118 us before, 113 to 115 us after, the anchor 38 us (3.0x). Left: the pass (72 us) and some 41 us
// of writing, most of it the values' 400 KB met again (past a core's 512 KB cache with the cart),
// their dozen texts and the component texts compared (a libc memcmp each, about 4 us).
// A value's texts and its snapshot's components are copied in place inline where they keep their
// length, not compared first: pinned core, median of 7, two alternated rounds: 114 to 115 us
// before, 107 to 109 us after (the pass 72 us, the anchor 37 us).
// Figures are set from the pass's mantissas with no number built between, a child's retail price
// is no longer zeroed before it is written, and a whole promotion item quantity is read without a
// double: pinned core, median of 7, two alternated rounds: 108 to 109 us before, 104 to 105 us after.
// A short text of the same length is copied as one 16-byte word, and a line without a selection
// is not asked whether its contract is complete: 104 to 105 us before, 102 to 103 us after.
// Left: the pass (72 us) and some 31 us of writing (about 240,000 instructions), over a third of
// it the tax snapshots, whose selection texts and components go both into the snapshot and into
// the value. The values' size is not what holds it back: 448 bytes more per value, never touched,
// cost 1 to 2 us, and reading the next value's memory ahead measured slower.
// The pass's quotients and roundings of one-word operands are now one multiplication and one machine
// division with the rest kept in 64 bits, a rate's share drops its trailing zeros (a value's tax mostly
// one word) and an amount text is read in one loop: pinned core, median of 7, two alternated rounds:
// 116 us before, 107 to 108 us after (the pass 72 us before, 63 to 64 us after), the anchor 38 us (2.8x).
// A quotient of one-word operands now takes that path too where it is past one word (two machine
// divisions) or its divisor is scaled up within one word: 105 to 108 us before, 103 to 104 us after
// (the pass 63 us before, 61 us after), the anchor 38 us (2.7x).
// A line's price read once where it is its origin's, and a promotion item's count taken as a whole
// number where a double holds it exactly: 103 to 106 us before, 102 us after (the pass 61 us
// before, 60 us after), the anchor 38 us.
// A value's share of the order discount at a count of one is not multiplied by it: the pass 60 us
// before, 59 us after (three alternated rounds, median of 7; the whole reprice 101 to 106 us both).
// The coupon's list is searched without a branch on its keys (one mispredicted halving after another
// before): three alternated rounds, median of 7: 100 to 102 us before, 99 to 101 us after (the pass
// 59 us before, 58 us after), the anchor 37 to 38 us (2.7x). Start to end of this branch: 116 us
// and the pass 72 to 73 us before, 99 to 102 us and the pass 58 to 59 us after.
// A split's component taxes and a discount share without tax are one-word fractions in lowest terms,
// divided by reciprocals: two alternated rounds, median of 7: 90 to 92 us before, 88 to 90 us after
// (the pass 59 us before, 56 us after), the anchor 38 to 39 us.
// A promotion item's share of its add-on or bundle price is divided in words, its product scaled
// without a call: three alternated rounds, median of 7: 90 to 92 us before, 87 to 88 us after (the
// pass 58.5 to 59 us before, 55.7 to 56.4 us after), the anchor 37.7 to 38.5 us before and 35.8 to
// 36.9 us after in the same binaries (2.4x both).
// A reduced price's tax-exclusive price is rounded past 20 places with one division by 5^20, not
// two and a call: four alternated rounds, median of 7: the pass 56.2 to 56.6 us before, 55.7 to
// 56.5 us after (the whole reprice 87 to 89 us both).
// Reading an amount text of up to 8 characters as one word, with no branch on where its point is,
// measured slower (the pass 58.6 us before, 63 us after): this cart's texts come in a pattern the
// branch predictor learns, so the loop's branches cost little and the word's steps more.
// A value's snapshot and its own component list are written in one loop, each component read once,
// its rate and line amounts once (not the line's first), and its children with their snapshots
// right after it: two alternated rounds, median of 7: 85 us before, 79 to 81 us after (the pass
// 53 to 54 us), the anchor 36 to 38 us.
// A value without a tax type or selection skips their copies and checks inline, and a text that may
// be absent is copied inline where both are there: six alternated rounds, median of 7: 79.7 to
// 81.6 us before, 78.8 to 80.7 us after (callgrind: 204,000 instructions of writing, 4,400 fewer).
// Tried and dropped, each against the same binary in alternated rounds: prefetching for writing
// the value two ahead (80.6 to 81.9 us against 79.5 to 81.3), prefetching the cart's line two
// ahead and its promotion (80.5 to 82.0 against 79.8 to 79.9), forcing the value's field writers
// inline (5,000 fewer instructions, 79.8 to 80.1 against 79.5 to 80.9), the value's members in the
// order the reprice writes them (81.5 to 83.5 against 78.3 to 79.3), the value aligned to 64 bytes
// (80.1 to 80.9 against 79.8 to 80.4), and the values written from the last line back, where the
// pass leaves the cart's last lines in cache (80.6 to 81.9 against 78.8 to 80.1). The writing is
// now about 25 us (24 lines: 0.10 us a line, 200 lines 0.12): some 560 instructions a value.
// The pass keeps each value's SKU and complete contract from its first walk over the cart (lines
// of 1.2 KB and items of 1.8 KB, past a core's cache together), so the tax splits and the coupon do
// not walk the cart again: two alternated rounds, median of 7: 85.6 to 86.0 us before, 83.0 to
// 83.2 us after (the pass 53.7 to 54.6 us before, 52.0 to 52.1 us after), the anchor 37.5 us.
// Testing the odd part of a divisor fixed over the cart (a rate's net divisor, the coupon's total) by
// a multiplication with its inverse in place of a division measured no better (the pass 52.0 to
// 52.1 us before, 52.2 to 53.2 us after): those divisions run beside other work.
// The coupon's SKUs are kept in a hashed table of twice their count rather than sorted and halved
// seven times for each value: two alternated rounds, median of 7: 83.4 to 86.3 us before, 80.8 to
// 82.7 us after (the pass 52.2 to 52.5 us before, 51.2 to 51.5 us after), the anchor 37.4 us.
// Reading each contract's split rates while its value is priced, so the splits no longer read the
// selections in the cart, measured no better (the pass 50.8 to 51.7 us before, 51.3 to 51.4 after).
// A rate keeps its tax divisor's share without tax (a fraction in lowest terms) and values point to
// their rate, where each share without tax looked its divisor up again: two alternated rounds,
// median of 7: 83.6 to 83.7 us before, 80.4 to 81.6 us after (the pass 50.5 to 51.2 us before, 49.3
// to 49.4 us after), the anchor 37.6 to 38.2 us. Rounding a price times the order discount's rate
// with one machine division on both sides of 2^63 (the branch on it goes either way) measured
// slower (the pass 50.5 to 50.9 us before, 51.0 to 51.8 us after), and asking a value's rate text
// first of the last value's rate no better (the pass 49.5 to 49.7 us both).
// A value's share of the order discount and its amount without tax are taken in one walk over the
// values, that amount kept for its amounts after the discount: three alternated rounds, median of
// 7: 79.5 to 81.6 us before, 79.5 to 81.0 us after (the pass 49.4 to 50.2 us before, 48.7 to 49.3
// us after). Dividing a price by its rate's net divisor as a one-word fraction in lowest terms
// (as a share without tax is) measured no better (the pass 48.5 to 48.8 us before, 48.7 to 49.0
// after), nor did reading each contract's split rates while its value is priced on top of the
// rates' shares (the pass 49.0 to 49.9 us before, 50.4 to 50.8 us after).
// The tax snapshots are split in that walk too, as each value's share is set, not in a walk of their
// own after the coupon: five alternated rounds, median of 7: 78.8 to 84.1 us before, 79.4 to 81.2 us
// after (the pass 49.0 to 49.6 us before, 47.7 to 48.8 us after, one round of each past 50 us).
// The coupon's values are listed in the walk that sets the values' amounts: three alternated rounds,
// median of 7: 81.5 to 84.1 us before, 79.2 to 81.8 us after (the pass 49.8 to 50.4 us before, 49.0
// to 49.2 us after, on a machine loaded by other builds).
// Start to end of this branch, three alternated rounds, median of 7: 85.1 to 86.0 us before, 79.2
// to 80.6 us after (the pass 53.4 to 55.2 us before, 48.4 to 48.7 us after), the anchor 37.6 to
// 38.3 us (2.2x before, 2.1x after). Left for 2x: about 5 us, spread over the pass's per-value
// arithmetic (a value's share of the order discount and its amounts, some 200 instructions each)
// and its reading of some 700 amount texts.
// The two together (the pass's fewer walks and the writing's one loop a snapshot): pinned core,
// median of 7, two rounds: 78.7 to 80.4 us (the pass 50.3 us), the anchor 37.5 to 37.7 us, where
// each alone gave 78.6 to 80.8 us in the same rounds: their gains overlap, both sparing trips over
// the cart's and the values' memory (about 1 MB together, past a core's 512 KB cache). In
// scripts/bench's table 79.0 us beside the anchor's 37.5 us (2.1x): some 4 us short of twice.
// A figure is 24 bytes, was 32 (its mantissa two words, its scale and its text's length 32 bits
// each): a value 1,000 bytes, was 1,168, a snapshot 224, was 256. Pinned core, median of 7, five
// alternated rounds: 73.7 to 74.8 us before, 76.1 to 78.3 us after, the anchor 37.5 to 38.1 us; but
// the pass, which sets no figure and runs the same 586,000 instructions (callgrind), 48.0 to 49.2 us
// before and 49.9 to 50.5 us after: the code moved, not the work. Built with every function at 64 bytes,
// the same rounds give 72.9 to 74.8 us before, 72.6 to 74.6 us after (medians 73.3 and 72.8; the
// pass 48.0 to 50.1 us both). A figure's setting that the compiler no longer put inline (a number
// past the held scales written there) cost 6 us: that writing is out of line now.
// The same work on a 50-line cart is 1.93x its anchor, on 200 lines 2.1x: at 200 lines the cart,
// the values and the pass's lists (about 1.1 MB) no longer fit a core's 512 KB cache, and the
// writing of the values pays some 8 us of memory traffic (writing no names or rates at all spared
// 2.5 us of it). The pass's working lists (each value's steps, the children's places, the coupon's
// SKU table and values) now keep their room from one reprice to the next on the pass's thread, where
// each reprice made them anew (eight allocations, their memory met afresh) and walked the cart once
// more to count its children: pinned core, median of 7, three alternated rounds beside builds on
// other cores: 78.2 to 80.0 us before, 74.4 to 75.9 us after (the pass 51.0 to 52.1 us before, 48.0
// to 49.7 us after), the anchor 38.4 to 40.6 us. Setting each value's steps anew in full cost 0.7 us;
// telling the writing which values have no contract, so that it reads no selection of theirs, and
// zeroing each value's figures as it is priced in place of all before, measured no better.
// Writing the values' names and rates in the pass's first walk, while their lines are in cache,
// measured worse (79.4 to 82.2 us against 73.0 to 74.3): the pass then streams the values' memory
// as well as the cart's. The lists kept and the 24-byte figure together, three alternated rounds
// on a loaded machine: 75.3 to 77.0 us with the lists alone, 69.1 to 73.3 us with both, the anchor
// 36.3 to 39.1 us.
// A selection's rate fractions kept apart and shared by its copies (a cart line and a promotion
// item each some 190 bytes smaller) measured no better: 74.6 to 75.4 us against 74.1 to 75.4 (the
// pass a microsecond slower for the extra step to the fractions).
// On a machine whose cores have 1 MB of cache each (15 cores, other builds running), the same
// binary gives 39 to 41 us beside an anchor of 21 to 23 us (1.8x); with the snapshots held apart
// (next) the ratio is the same from 25 to 200 lines (1.84x, 1.76x, 1.75x, 1.79x at 25, 50, 100 and
// 200): there the pass's work holds it, and the memory cliff comes past 300 lines, where the
// figures below on 300 and 400 lines stand for a 200-line cart on a core of 512 KB.
// A value holds its tax snapshot and tax type apart, one pointer each (696 bytes, was 1,000; two
// values in three have no snapshot): pinned core, median of 7, eight alternated rounds: 37.9 to
// 42.1 us (median 40.7) before, 38.5 to 42.6 us (40.0) after, the pass 29.4 and 29.2, the anchor
// 22.8 and 22.9. The writing (the reprice less the pass) at 300 lines 18.6 to 18.7 us before, 16.7
// to 17.3 after, at 400 lines 25.9 to 27.2 before, 23.9 to 24.6 after (three rounds of four; the
// fourth ran beside a heavy job). Into new values, which now make a snapshot's room apart: 63.0 to
// 65.3 us before, 64.8 to 66.4 after (three rounds).
// A cart line keeps what the reprice reads of it in its first 744 bytes (seven 64-byte blocks a
// line where it met eleven): six alternated rounds, median of 7: 41.2 to 43.8 us (median 42.0)
// before, 39.7 to 42.0 (41.0) after, the pass 30.1 and the anchor 23.1 both; at 400 lines, three
// rounds: 87.5 to 88.2 us before, 84.5 to 85.1 after (the pass 60.2 to 60.5 before, 58.3 to 59.3).
// The two together against the binary before them, seven alternated rounds, median of 7: 37.9 to
// 41.2 us (median 39.7) before, 36.9 to 40.1 us (39.1) after, the pass 28.5 both, the anchor 22.2
// and 22.4 (each round's ratio 1.73 to 1.84, median 1.81, before; 1.50 to 1.83, median 1.70,
// after); at 400 lines, four rounds: 82.8 to 84.1 us before, 77.0 to 82.7 after.

#include "bench/support/mixed_cart.h"
#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/domain/policy/fixed_point_reprice.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "zq_logger_kit/src/app_logger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace data_module;

using pavu_bench::mixedCart;

OrderCoupon mixedCartCoupon() {
    OrderCoupon coupon;
    coupon.couponType = 2;
    coupon.deductionAmount = "10";
    for (int i = 0; i < 200; i += 2) coupon.applicableSkuIds.push_back(1000 + i);
    return coupon;
}

// A reprice as the settlement makes one on each key: over the values of the last one.
void BM_CalculateSkuVoList200Lines(benchmark::State& state) {
    // as in the application, no sink keeps the debug lines
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    const auto cart = mixedCart(200);
    const OrderCoupon coupon = mixedCartCoupon();
    std::vector<SkuVoItem> values;
    for (auto _ : state) {
        auto done = FinanceUtils::calculateSkuVoListInto(values, cart, "123.45", &coupon);
        if (done.isLeft()) state.SkipWithError(done.left().what());
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_CalculateSkuVoList200Lines)->Unit(benchmark::kMicrosecond);

// The same reprice into new values, freed after each (a one-off reprice: an order built, a
// coupon's discount looked up).
void BM_CalculateSkuVoList200LinesIntoNewValues(benchmark::State& state) {
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    const auto cart = mixedCart(200);
    const OrderCoupon coupon = mixedCartCoupon();
    for (auto _ : state) {
        auto values = FinanceUtils::calculateSkuVoList(cart, "123.45", &coupon);
        if (values.isLeft()) state.SkipWithError(values.left().what());
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * 200);
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_CalculateSkuVoList200LinesIntoNewValues)->Unit(benchmark::kMicrosecond);

// The fixed-point figures of the same reprice alone, its tax snapshots split: no values written.
void BM_FixedPointFigures200Lines(benchmark::State& state) {
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    const auto cart = mixedCart(200);
    const OrderCoupon coupon = mixedCartCoupon();
    FixedPointCart figures;
    for (auto _ : state) {
        if (!fixedPointReprice(figures, cart, "123.45", &coupon, std::nullopt, 2))
            state.SkipWithError("the cart does not fit the fixed-point form");
        benchmark::DoNotOptimize(figures.values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_FixedPointFigures200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The step most chained figures go through: a quotient cut after 18 places, as text.
void BM_PricingQuotient(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(data_module::pricingQuotient("29.99", "41.21"));
}
BENCHMARK(BM_PricingQuotient);

}  // namespace

namespace {

using core_module::QuantityElement;

// Fixed-point values of four places, as QuantityElement holds them.
constexpr int64_t kAnchorOne = 10000;
constexpr int64_t kAnchorPercent = 100 * kAnchorOne;  // 100 %, as a rate of four places
constexpr int64_t kAnchorRateOne = 100000000000;      // the order discount's rate, at 11 places

// Cart figures stay far below the range of 64 bits, so no step checks it.
int64_t anchorRounded(int64_t n, int64_t unit) {  // halves away from zero
    return (n + (n >= 0 ? unit / 2 : -unit / 2)) / unit;
}

int64_t anchorTimes(int64_t a, int64_t b) {
    return anchorRounded(a * b, kAnchorOne);
}

int64_t anchorQuotient(int64_t dividend, int64_t divisor) {
    if (divisor == 0) return 0;
    return (2 * dividend + (dividend >= 0 ? divisor : -divisor)) / (2 * divisor);
}

int64_t anchorValue(std::string_view text) {
    return QuantityElement::from(text).value;
}

// A value the reprice prices, a line or one of its promotion items, with the figures the
// settlement and the saved order read of it.
struct AnchorValue {
    int64_t skuId = 0;
    int64_t rate = 0;  // percent, for a value without a tax selection
    const TaxSelection* selection = nullptr;
    int64_t price = 0;        // unit price including tax, before the order discount
    int64_t gross = 0;        // the value's amount including tax, before the order discount and the coupon
    int64_t dropPercent = 0;  // a price drop's, of the price
    int64_t finalPrice = 0;   // the unit price after the order discount
    int64_t orderShare = 0;   // of the order discount, including tax
    int64_t orderShareWithoutTax = 0;
    int64_t taxable = 0;
    int64_t tax = 0;
    int64_t total = 0;
    bool couponed = false;  // listed by the coupon, with an amount above 0
    int64_t coupon = 0;
    std::array<int64_t, 4> componentTaxes{};  // of a selection's components (the cart's have two at most)
};

AnchorValue& anchorStartValue(std::vector<AnchorValue>& values, int64_t skuId, std::string_view rate,
                              const std::optional<TaxSelection>& selection) {
    // a value under a selection is taxed by its selection's rates alone
    if (selection) return values.emplace_back(AnchorValue{.skuId = skuId, .selection = &*selection});
    return values.emplace_back(AnchorValue{.skuId = skuId, .rate = anchorValue(rate)});
}

// The items of an add-on or a bundle, each priced at its share of `price` by retail value, over
// their own retail value and `otherValue`; `perSet` sets of items are sold. Answers the whole.
int64_t anchorItems(const SkuItem& line, int64_t price, int64_t otherValue, int64_t perSet,
                    std::vector<AnchorValue>& values) {
    const auto& items = line.promotion->bundledItems;
    const std::size_t first = values.size();
    int64_t whole = otherValue;
    for (const auto& item : items) {
        AnchorValue& value = anchorStartValue(values, item.skuId, item.saleTaxRate, item.taxSelection);
        value.price = anchorValue(item.retailPrice);  // its retail price until it is priced
        whole += value.price * item.qty;
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        AnchorValue& value = values[first + k];
        const int64_t qty = items[k].qty;
        const int64_t setAmount = anchorQuotient(price * value.price * qty, whole);
        value.price = qty == 1 ? setAmount : anchorQuotient(setAmount, qty);
        value.gross = anchorTimes(setAmount, perSet);
    }
    return whole;
}

// The values of a line as the reprice prices them, each price read once. Answers the line's
// amount in the order discount's base: its price before a presale's reduction.
int64_t anchorLine(const SkuItem& line, std::vector<AnchorValue>& values) {
    const int64_t qty = line.quantity.value;
    const std::size_t main = values.size();
    anchorStartValue(values, line.skuId, line.saleTaxRate ? *line.saleTaxRate : "0", line.taxSelection);
    const auto priceOr = [&line](const std::string& price) {
        return anchorValue(line.changedPrice ? *line.changedPrice : price);
    };
    const auto priceMain = [&](int64_t price) {
        values[main].price = price;
        values[main].gross = anchorTimes(price, qty);
        return values[main].gross;
    };
    if (!line.promotion || line.promotion->kind() == PromotionKind::gift) {
        const int64_t amount = priceMain(priceOr(line.originPrice));
        if (line.promotion)  // the gifts are free
            for (const auto& item : line.promotion->bundledItems)
                anchorStartValue(values, item.skuId, item.saleTaxRate, item.taxSelection);
        return amount;
    }
    switch (line.promotion->kind()) {
        case PromotionKind::priceDrop: {
            const int64_t origin = anchorValue(line.originPrice);
            const int64_t price =
                priceOr(static_cast<const PromotionPriceDrop&>(*line.promotion).activePrice);
            values[main].dropPercent = anchorQuotient((origin - price) * kAnchorPercent, origin);
            return priceMain(price);
        }
        case PromotionKind::presale: {
            const auto& presale = static_cast<const PromotionPresale&>(*line.promotion);
            priceMain(anchorValue(presale.retailPrice) - anchorValue(presale.deductibleAmount) +
                      anchorValue(presale.depositAmount));
            return anchorTimes(priceOr(line.originPrice), qty);
        }
        case PromotionKind::addOn: {
            // the main items at full price; the set, counted once, shares the add price
            const auto& addOn = static_cast<const PromotionAddOn&>(*line.promotion);
            const int64_t addPrice = anchorValue(addOn.addPrice);
            anchorItems(line, addPrice, 0, kAnchorOne, values);
            return priceMain(priceOr(addOn.retailPrice)) + addPrice;
        }
        case PromotionKind::bundle: {
            // each bundle's price shared by the retail value of its main item and its items
            const int64_t bundlePrice =
                priceOr(static_cast<const PromotionBundle&>(*line.promotion).bundledPrice);
            const int64_t origin = anchorValue(line.originPrice);
            const int64_t whole = anchorItems(line, bundlePrice, origin, qty, values);
            priceMain(anchorQuotient(bundlePrice * origin, whole));
            return anchorTimes(bundlePrice, qty);
        }
        default:
            return 0;
    }
}

// A value's share of the order discount (at the cart's rate `rate`) and its tax on the rest, at
// its own rate.
void anchorTaxAtRate(AnchorValue& value, int64_t rate) {
    value.orderShare = anchorRounded(value.gross * rate, kAnchorRateOne);
    value.finalPrice = value.price - anchorRounded(value.price * rate, kAnchorRateOne);
    const int64_t withoutTax = anchorQuotient(value.gross * kAnchorPercent, kAnchorPercent + value.rate);
    value.orderShareWithoutTax = anchorRounded(withoutTax * rate, kAnchorRateOne);
    value.taxable = withoutTax - value.orderShareWithoutTax;
    value.tax = anchorRounded(value.taxable * value.rate, kAnchorPercent);
    value.total = value.taxable + value.tax;
}

// A selection's rates, each text read once: the aggregate, then its components'.
struct AnchorSelectionRates {
    int64_t aggregate = 0;
    std::array<int64_t, 4> components{};  // the cart's selections have two at most
    std::size_t count = 0;

    explicit AnchorSelectionRates(const TaxSelection& selection)
        : aggregate(anchorValue(selection.aggregateRate())) {
        for (const auto& component : selection.components())
            if (count < components.size()) components[count++] = anchorValue(component.rate);
    }
};

// A split of `net` over a selection's components, in currency units (`unit` of four places):
// answers the taxable amount.
int64_t anchorSplit(const AnchorSelectionRates& rates, int64_t net, int64_t unit,
                    std::array<int64_t, 4>* taxes, int64_t* tax) {
    // the base of every component, at eight places
    const int64_t base = anchorQuotient(net * kAnchorOne * kAnchorPercent, kAnchorPercent + rates.aggregate);
    int64_t sum = 0;
    for (std::size_t c = 0; c < rates.count; ++c) {
        const int64_t componentTax =
            anchorRounded(base * rates.components[c], kAnchorPercent * kAnchorOne * unit) * unit;
        if (taxes) (*taxes)[c] = componentTax;
        sum += componentTax;
    }
    if (tax) *tax = sum;
    return net - sum;
}

// A value under a tax selection: its share of the order discount, then its gross split over the
// selection's components with that share and without it, in currency units.
void anchorTaxBySelection(AnchorValue& value, int64_t rate, int64_t unit) {
    value.orderShare = anchorRounded(value.gross * rate, kAnchorRateOne);
    value.finalPrice = value.price - anchorRounded(value.price * rate, kAnchorRateOne);
    const AnchorSelectionRates rates(*value.selection);
    // rounded once, from the share's full places
    const int64_t net = anchorRounded(value.gross * (kAnchorRateOne - rate), kAnchorRateOne * unit) * unit;
    value.taxable = anchorSplit(rates, net, unit, &value.componentTaxes, &value.tax);
    const int64_t undiscountedTaxable =
        value.orderShare == 0
            ? value.taxable
            : anchorSplit(rates, anchorRounded(value.gross, unit) * unit, unit, nullptr, nullptr);
    value.orderShareWithoutTax = undiscountedTaxable - value.taxable;
    value.total = value.taxable + value.tax;
}

int64_t anchorCouponDiscount(const OrderCoupon& coupon, int64_t eligibleTotal) {
    if (eligibleTotal <= 0) return 0;
    const int64_t deduction = anchorValue(coupon.deductionAmount ? *coupon.deductionAmount : "0");
    int64_t discount = 0;
    switch (coupon.couponType.value_or(0)) {
        case 2:  // a percent of the eligible amount
            discount = anchorRounded(eligibleTotal * deduction, kAnchorPercent);
            break;
        case 4:
        case 6:
            discount = deduction;
            break;
        default:
            return 0;
    }
    return std::min(discount, eligibleTotal);
}

// The values of the cart, each priced; the order discount shared by every value's amount; each
// value's tax at its rate or over its selection's components; the coupon shared by the amounts
// after the order discount of the values it lists, the last taking the remainder.
std::vector<AnchorValue> anchorReprice(const std::vector<SkuItem>& cart, const std::string& orderDiscount,
                                       const OrderCoupon& coupon, int currencyPlaces) {
    std::vector<AnchorValue> values;
    values.reserve(2 * cart.size());
    int64_t total = 0;
    for (const auto& line : cart) total += anchorLine(line, values);

    int64_t unit = 1;
    for (int p = currencyPlaces; p < 4; ++p) unit *= 10;
    const int64_t rate = anchorQuotient(anchorValue(orderDiscount) * kAnchorRateOne, total);
    std::vector<int64_t> skus = coupon.applicableSkuIds;
    std::sort(skus.begin(), skus.end());
    int64_t eligibleTotal = 0;
    std::size_t last = 0;
    for (std::size_t v = 0; v < values.size(); ++v) {
        AnchorValue& value = values[v];
        if (value.selection)
            anchorTaxBySelection(value, rate, unit);
        else
            anchorTaxAtRate(value, rate);
        // the rate-based total, which a selection's split replaces after the coupon is shared
        const int64_t couponBase = value.gross - value.orderShare;
        value.couponed = couponBase > 0 && std::binary_search(skus.begin(), skus.end(), value.skuId);
        if (!value.couponed) continue;
        eligibleTotal += couponBase;
        last = v;
    }

    // each share is what the shares so far come to, rounded, less what was given: no share
    // passes its rounding on to the last
    const int64_t discount = anchorCouponDiscount(coupon, eligibleTotal);
    int64_t given = 0, sharedBase = 0;
    for (std::size_t v = 0; v < last; ++v) {
        AnchorValue& value = values[v];
        if (!value.couponed) continue;
        sharedBase += value.gross - value.orderShare;
        value.coupon = anchorQuotient(sharedBase * discount, eligibleTotal) - given;
        given += value.coupon;
    }
    if (!values.empty() && values[last].couponed) values[last].coupon = discount - given;
    return values;
}

// The reprice's figure at four places.
int64_t repriceFigure(const core_module::DecimalFigure& figure) {
    return anchorValue(figure.text());
}

// Where the anchor's total, tax or coupon share of a value is off the reprice's by more than two
// roundings at four places; empty when they agree.
std::string anchorDisagreement(const std::vector<SkuItem>& cart, const OrderCoupon& coupon) {
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    auto repriced = FinanceUtils::calculateSkuVoList(cart, "123.45", &coupon);
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
    if (repriced.isLeft()) return repriced.left().what();
    std::vector<const SkuVoItem*> repricedValues;
    for (const auto& value : repriced.right()) {
        repricedValues.push_back(&value);
        for (const auto& child : value.sub) repricedValues.push_back(&child);
    }
    const auto anchored =
        anchorReprice(cart, "123.45", coupon, config_module::Config::symbol().decimalDigits);
    if (anchored.size() != repricedValues.size()) return "the anchor prices another number of values";
    constexpr int64_t kAgreement = 2;  // units of the fourth place
    for (std::size_t v = 0; v < anchored.size(); ++v) {
        const SkuVoItem& repricedValue = *repricedValues[v];
        const int64_t figures[3][2] = {
            {anchored[v].total, repriceFigure(repricedValue.totalAmount)},
            {anchored[v].tax, repriceFigure(repricedValue.taxAmount)},
            {anchored[v].coupon,
             repricedValue.couponAmount ? repriceFigure(*repricedValue.couponAmount) : 0}};
        for (const auto& [anchor, reprice] : figures)
            if (std::abs(anchor - reprice) > kAgreement)
                return "value " + std::to_string(v) + " of sku " + std::to_string(anchored[v].skuId) +
                       ": the anchor's " + QuantityElement{anchor, false}.toJson() +
                       " against the reprice's " + QuantityElement{reprice, false}.toJson();
    }
    return {};
}

void BM_AnchorFixedPointReprice200Lines(benchmark::State& state) {
    const auto cart = mixedCart(200);
    const OrderCoupon coupon = mixedCartCoupon();
    if (const std::string disagreement = anchorDisagreement(cart, coupon); !disagreement.empty()) {
        state.SkipWithError(disagreement.c_str());
        return;
    }
    const int places = config_module::Config::symbol().decimalDigits;
    for (auto _ : state) benchmark::DoNotOptimize(anchorReprice(cart, "123.45", coupon, places));
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_AnchorFixedPointReprice200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
