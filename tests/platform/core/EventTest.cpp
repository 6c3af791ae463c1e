/*
 * Checks how Event keeps and raises its listeners, above all when the list changes in the middle
 * of a raise. Each Listener appends its name and the value to a shared log, and some of its
 * operations then subscribe or unsubscribe someone. The tests compare that log with the exact
 * calls expected, clearing it between raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace tb {
namespace {

struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    Event<int>* event = nullptr;
    Listener* victim = nullptr;
    Listener* recruit = nullptr;

    void OnValue(int v) { calls->push_back(name + ":" + std::to_string(v)); }
    void UnsubscribeSelf(int v) {
        OnValue(v);
        // Removal needs the same receiver and the same method as the subscription; the pair
        // identifies a listener.
        event->Unsubscribe(this, &Listener::UnsubscribeSelf);
    }
    void UnsubscribeVictim(int v) {
        OnValue(v);
        event->Unsubscribe(victim, &Listener::OnValue);
    }
    void SubscribeRecruit(int v) {
        OnValue(v);
        event->Subscribe(recruit, &Listener::OnValue);
    }
};

TEST(Event, RaisesInSubscriptionOrderAndIgnoresUnknownUnsubscribes) {
    std::vector<std::string> calls;
    Event<int> e;
    e.Invoke(1);  // nobody listens: nothing happens
    Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
    e.Subscribe(&b, &Listener::OnValue);
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&c, &Listener::OnValue);
    e.Unsubscribe(&a, &Listener::UnsubscribeSelf);  // not subscribed with that operation
    e.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:7", "a:7", "c:7"}));
    e.Unsubscribe(&a, &Listener::OnValue);
    calls.clear();
    e.Invoke(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:8", "c:8"}));
}

TEST(Event, AListenerMayUnsubscribeItselfOrOthersWhileItIsRaised) {
    std::vector<std::string> calls;
    Event<int> e;
    Listener self{"self", &calls, &e}, killer{"killer", &calls, &e}, victim{"victim", &calls, &e}, last{"last", &calls};
    killer.victim = &victim;
    e.Subscribe(&self, &Listener::UnsubscribeSelf);
    e.Subscribe(&killer, &Listener::UnsubscribeVictim);
    e.Subscribe(&victim, &Listener::OnValue);
    e.Subscribe(&last, &Listener::OnValue);
    e.Invoke(1);
    // The victim was removed before its turn and is not called; the rest run in order.
    EXPECT_EQ(calls, (std::vector<std::string>{"self:1", "killer:1", "last:1"}));
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"killer:2", "last:2"}));
    // Of four listeners, self and victim are gone; killer's second attempt to remove victim
    // changed nothing.
    EXPECT_EQ(e.listenerCount(), 2);
}

TEST(Event, AListenerSubscribedWhileRaisingIsCalledFromTheNextRaise) {
    std::vector<std::string> calls;
    Event<int> e;
    Listener host{"host", &calls, &e}, recruit{"recruit", &calls};
    host.recruit = &recruit;
    e.Subscribe(&host, &Listener::SubscribeRecruit);
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"host:1"}));
    // Left subscribed, the host would log host:2 and subscribe the recruit once more.
    e.Unsubscribe(&host, &Listener::SubscribeRecruit);
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"recruit:2"}));
}

TEST(Event, TheSameReceiverWithTwoOperationsIsTwoListeners) {
    std::vector<std::string> calls;
    Event<int> e;
    Listener a{"a", &calls, &e};
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&a, &Listener::UnsubscribeSelf);
    e.Invoke(3);
    // Both entries log a:3, since UnsubscribeSelf calls OnValue first. It then removes only its
    // own entry, which leaves the OnValue one for UnsubscribeAll.
    EXPECT_EQ(calls.size(), 2u);
    e.UnsubscribeAll(&a);
    EXPECT_TRUE(e.empty());
}

}  // namespace
}  // namespace tb
